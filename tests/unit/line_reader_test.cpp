#include "streams/line_reader.hpp"
#include "support/memory_streams.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace modinv {
namespace {

using testing::MemorySource;

/// Hands out what `source` does, counting the bytes: what a reader took in, and so what it holds
/// at most.
class CountingSource final : public ByteSource {
 public:
  explicit CountingSource(ByteSource& source) : source_(source) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t got = source_.read(buffer, capacity);
    handed_out += got;
    return got;
  }

  std::size_t handed_out = 0;

 private:
  ByteSource& source_;
};

/// The lines of `text` read in pieces of `piece` bytes; with `forget`, each line is forgotten as
/// soon as it is read, as the session does.
std::vector<std::string> all_lines(const std::string& text, std::size_t piece, bool forget) {
  MemorySource input(text, {piece});
  LineReader reader(input);
  std::vector<std::string> lines;
  while (const auto line = reader.next_line()) {
    lines.emplace_back(*line);
    if (forget) reader.forget_line();
  }
  EXPECT_EQ(reader.line_number(), lines.size());
  return lines;
}

TEST(LineReader, SplitsLinesHoweverTheInputArrives) {
  const std::string long_line(200'000, '7');    // several blocks long
  const std::string huge_line(3'000'000, '5');  // its buffer is given back when it is forgotten
  const struct {
    const char* why;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"plain lines", "3\n7\n", {"3", "7"}},
      {"empty lines count", "\n\n5\n", {"", "", "5"}},
      {"last line without a line break", "3\n7", {"3", "7"}},
      {"last line without a line break, longer than the one before", "3\n456", {"3", "456"}},
      {"CR stays part of the line", "3\r\n", {"3\r"}},
      {"nothing at all", "", {}},
      {"a line longer than the buffer", long_line + "\n1\n", {long_line, "1"}},
      {"a long last line without a line break", "1\n" + long_line, {"1", long_line}},
      {"lines read with a huge one",
       "1\n" + huge_line + "\n2\n" + huge_line + "\n34",
       {"1", huge_line, "2", huge_line, "34"}},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      for (const bool forget : {false, true}) {
        EXPECT_EQ(all_lines(c.text, piece, forget), c.lines)
            << c.why << ", pieces of " << piece << (forget ? ", each forgotten" : "");
      }
    }
  }
}

TEST(LineReader, KnowsWhetherALineIsWaiting) {
  MemorySource input("3\n7", {1 << 20});
  LineReader reader(input);
  EXPECT_FALSE(reader.has_buffered_line());  // nothing read yet
  EXPECT_EQ(reader.next_line(), "3");
  EXPECT_FALSE(reader.has_buffered_line());  // "7" is buffered, but not a whole line yet
  EXPECT_EQ(reader.next_line(), "7");
  EXPECT_EQ(reader.next_line(), std::nullopt);
}

TEST(LineReader, FindsTheLineBreakAfterALineOfAnyLength) {
  // Lines of every length to past two words, one after another, so that a line break stands at
  // every place in a word; of bytes that a look at a word at a time can take for a line break.
  const std::string bytes = "1\x0b\x8b\xff\x09";
  std::vector<std::string> lines;
  std::string text;
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string line;
    for (std::size_t i = 0; i < length; ++i) line += bytes[(length + i) % bytes.size()];
    lines.push_back(line);
    text += line + "\n";
  }
  // And a last line without its line break, long enough to be looked at a word at a time.
  const std::string last(20, '\xff');
  text += last;
  MemorySource input(text, {1 << 20});
  LineReader reader(input);
  ASSERT_EQ(reader.next_line(), lines[0]);  // the first read fills the buffer
  reader.forget_line();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(reader.has_buffered_line()) << "before the line of " << i << " bytes";
    ASSERT_EQ(reader.next_line(), lines[i]) << "the line of " << i << " bytes";
    reader.forget_line();
  }
  EXPECT_FALSE(reader.has_buffered_line());
  EXPECT_EQ(reader.next_line(), last);
}

TEST(LineReader, GivesUpALongLineOnceItIsNotPromising) {
  // 1 MB without an end, with junk from 100,000 bytes on.
  const std::size_t junk_from = 100'000;
  const std::string text = std::string(junk_from, '1') + std::string(900'000, 'x');
  MemorySource input(text, {4096});
  CountingSource counted(input);
  LineReader reader(counted, [&text](std::string_view beginning) {
    EXPECT_TRUE(text.starts_with(beginning)) << "judged what is not the line's beginning";
    return beginning.find('x') == std::string_view::npos;
  });
  const auto line = reader.next_line();
  ASSERT_TRUE(line);
  EXPECT_FALSE(reader.last_line_whole());
  // The beginning given up reaches the junk, which a report can then point at; and the reading
  // stopped soon after the junk came rather than take in the rest of the line.
  EXPECT_TRUE(line->size() > junk_from && text.starts_with(*line)) << line->size() << " bytes";
  EXPECT_LT(counted.handed_out, 4 * junk_from) << "bytes read of " << text.size();

  // A line that stays promising is read whole, however long.
  MemorySource digits(std::string(1'000'000, '1'), {4096});
  LineReader patient(digits, [](std::string_view) { return true; });
  EXPECT_EQ(patient.next_line(), std::string(1'000'000, '1'));
  EXPECT_TRUE(patient.last_line_whole());

  // Lines that end in time are never judged, and are whole.
  MemorySource short_lines("12\n34\n", {1});
  LineReader judged(short_lines, [](std::string_view) { return false; });
  EXPECT_EQ(judged.next_line(), "12");
  EXPECT_TRUE(judged.last_line_whole());
}

}  // namespace
}  // namespace modinv

// The line reader, fed lines longer than its block in reads of any size: it returns exactly the
// lines a plain split gives, and a line it gives up on is the beginning of the real one, read
// no further than the first judgement that said no.
#include "fuzz_check.hpp"
#include "streams/line_reader.hpp"
#include "support/memory_streams.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Enough for a line to be judged past one block (64 KiB), again as it doubles, and given up.
constexpr std::size_t longest_text = 256 * 1024;
// Reads per input, at most about: a long text read a byte at a time would take a second a run.
constexpr std::size_t most_reads = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is a recipe, so that a short input makes lines of hundreds of kilobytes: the first
  // bytes give the read sizes, then each pair of bytes is a run of one byte repeated, up to
  // longest_text in all.
  if (size < 2) return 0;
  const std::size_t size_count = 1 + data[0] % 4;
  if (size < 1 + size_count) return 0;
  std::string text;
  for (std::size_t i = 1 + size_count; i + 1 < size && text.size() < longest_text; i += 2) {
    const std::size_t run = data[i] < 128 ? data[i] % 8 + 1 : (data[i] - 127) * 1024u;
    text.append(std::min(run, longest_text - text.size()), static_cast<char>(data[i + 1]));
  }
  // Short texts are read in reads as small as a byte; long ones in reads no smaller than keeps
  // their count near most_reads.
  const std::size_t smallest_read = std::max<std::size_t>(1, text.size() / most_reads);
  std::vector<std::size_t> read_sizes;
  for (std::size_t i = 0; i < size_count; ++i) {
    read_sizes.push_back(std::max<std::size_t>(smallest_read, 1 + data[1 + i] * 997u));
  }

  modinv::testing::MemorySource source(text, read_sizes);
  // A line holding an 'x' is not promising.
  modinv::LineReader reader(source, [](std::string_view beginning) {
    return beginning.find('x') == std::string_view::npos;
  });
  std::string_view rest = text;
  while (const auto line = reader.next_line()) {
    const std::size_t end = rest.find('\n');
    const std::string_view whole = rest.substr(0, end);
    if (reader.last_line_whole()) {
      FUZZ_CHECK(*line == whole);
    } else {
      FUZZ_CHECK(line->size() >= 65'536 && line->size() <= whole.size());
      FUZZ_CHECK(whole.substr(0, line->size()) == *line);
      FUZZ_CHECK(line->find('x') != std::string_view::npos);
      return 0;  // a session ends here
    }
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      rest.remove_prefix(end + 1);
    }
  }
  FUZZ_CHECK(rest.empty());
  return 0;
}

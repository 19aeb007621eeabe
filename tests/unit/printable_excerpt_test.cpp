#include "wording/printable_excerpt.hpp"

#include "support/filled_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modinv {
namespace {

TEST(PrintableExcerpt, EscapesWhatATerminalWouldActOn) {
  const struct {
    const char* why;
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain text stays", "3.5 和 ５", "3.5 和 ５"},
      {"escape sequence", "\x1B[2J5", "\\x1B[2J5"},
      {"NUL and DEL", std::string{'1', '\0', '2', '\x7F'}, "1\\x002\\x7F"},
      {"tab and carriage return", "\t5\r", "\\x095\\x0D"},
      {"C1 control (next line)", "5\u0085", "5\\u{0085}"},
      {"right-to-left override", "\u202E51", "\\u{202E}51"},
      {"zero-width space", "1\u200B2", "1\\u{200B}2"},
      {"line separator", "1\u20282", "1\\u{2028}2"},
      {"backslash, so escapes stay unambiguous", "\\x41", "\\\\x41"},
      {"characters outside the BMP", "\U0001D7CF", "\U0001D7CF"},
      {"Hangul filler, which shows nothing", "1\u3164", "1\\u{3164}"},
      {"halfwidth Hangul filler and choseong filler", "\uFFA0\u115F", "\\u{FFA0}\\u{115F}"},
      {"variation selector and grapheme joiner", "5\uFE0F\u034F", "5\\u{FE0F}\\u{034F}"},
      {"Mongolian free variation selector, Khmer inherent vowel", "\u180B\u17B4",
       "\\u{180B}\\u{17B4}"},
      {"a combining mark on a shown character stays", "e\u0301", "e\u0301"},
      {"a combining mark with nothing to sit on", "\u03015", "\\u{0301}5"},
      {"a combining mark after an escape", "\x01\u0301", "\\x01\\u{0301}"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable_excerpt(c.text), c.shown) << c.why;
}

TEST(PrintableExcerpt, CutsALongTextToHeadTailAndLength) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "字";
  text += "\x1B尾";
  const std::string shown = printable_excerpt(text);
  std::string head;
  for (int i = 0; i < 40; ++i) head += "字";
  std::string tail;
  for (int i = 0; i < 14; ++i) tail += "字";
  EXPECT_EQ(shown, head + testing::filled(texts::key::elision) + tail + "\\x1B尾" +
                       testing::filled(texts::key::whole_length, "102"));
}

}  // namespace
}  // namespace modinv

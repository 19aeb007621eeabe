#include "console/error_report.hpp"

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
      {"NUL and DEL", std::string("1\0" "2\x7F", 4), "1\\x002\\x7F"},
      {"tab and carriage return", "\t5\r", "\\x095\\x0D"},
      {"C1 control (next line)", "5\u0085", "5\\u{0085}"},
      {"right-to-left override", "\u202E51", "\\u{202E}51"},
      {"zero-width space", "1\u200B2", "1\\u{200B}2"},
      {"line separator", "1\u20282", "1\\u{2028}2"},
      {"backslash, so escapes stay unambiguous", "\\x41", "\\\\x41"},
      {"characters outside the BMP", "\U0001D7CF", "\U0001D7CF"},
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
  EXPECT_EQ(shown, head + "…" + tail + "\\x1B尾（共 102 个字符）");
}

TEST(ErrorReports, NameTheLineAndQuoteTheText) {
  EXPECT_EQ(not_an_integer_report(3, "3.5"), "modinv：第 3 行不是整数：“3.5”\n");
  EXPECT_EQ(invalid_bytes_report(1, "GB18030"), "modinv：第 1 行含有 GB18030 编码中无效的字节。\n");
  EXPECT_EQ(input_ended_report(Awaited::n), "modinv：输入已结束，未读到n的值。\n");
  EXPECT_EQ(write_error_report(28), "modinv：无法写入标准输出：No space left on device\n");
}

}  // namespace
}  // namespace modinv

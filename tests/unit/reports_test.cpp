#include "wording/reports.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace modinv {
namespace {

TEST(ErrorReports, NameTheLineAndQuoteTheText) {
  EXPECT_EQ(invalid_bytes_report(1, "GB18030", "5\x81", 1),
            "modinv：第 1 行含有 GB18030 编码中无效的字节：第 2 个字节起为 81。\n");
  EXPECT_EQ(input_ended_report(Awaited::n), "modinv：输入已结束，未读到n的值。\n");
}

TEST(ErrorReports, ShowTheInvalidBytesAndSpotUtf16AndUtf32) {
  using namespace std::string_literals;
  EXPECT_EQ(invalid_bytes_report(3, "UTF-8", "12\xC0\xAF\xC0\xAF\xC0", 2),
            "modinv：第 3 行含有 UTF-8 编码中无效的字节：第 3 个字节起为 C0 AF C0 AF…。\n");
  // UTF-16 with its byte-order mark, and without: ASCII digits with a NUL after each.
  EXPECT_EQ(invalid_bytes_report(1, "UTF-8", std::string{'\xFF', '\xFE', '3', '\0'}, 0),
            "modinv：第 1 行含有 UTF-8 编码中无效的字节：第 1 个字节起为 FF FE 33 00。"
            "这一行看来是 UTF-16 编码的文本，请先转换为 UTF-8。\n");
  EXPECT_EQ(
      not_an_integer_report(1, "UTF-8", std::string{'4', '\0', '2', '\0'}),
      "modinv：第 1 行不是整数：“4\\x002\\x00”——第 2 个字符“\\x00”（U+0000）：不是十进制数字。"
      "这一行看来是 UTF-16 编码的文本，请先转换为 UTF-8。\n");
  const std::string utf16 = "这一行看来是 UTF-16 编码的文本，请先转换为 ";
  const std::string utf32 = "这一行看来是 UTF-32 编码的文本，请先转换为 ";
  const struct {
    const char* why;
    std::string report;
    std::string hint;  // what the report ends with before its line break; empty for no hint
  } cases[] = {
      {"UTF-16 without a mark, in a GB18030 console", not_an_integer_report(1, "GB18030", "3\0"s),
       utf16 + "GB18030。"},
      {"UTF-16 with its mark, in a GBK console",
       invalid_bytes_report(1, "GBK", std::string{'\xFF', '\xFE', '3', '\0'}, 0), utf16 + "GBK。"},
      {"a later line of UTF-16, after the NUL its line break left",
       not_an_integer_report(2, "GB2312", "\08\0"s), utf16 + "GB2312。"},
      {"UTF-16 with its big-endian mark",
       invalid_bytes_report(1, "UTF-8", std::string{'\xFE', '\xFF', '\0', '3'}, 0),
       utf16 + "UTF-8。"},
      {"UTF-32 with its little-endian mark, which starts as UTF-16's does",
       invalid_bytes_report(1, "UTF-8",
                            std::string{'\xFF', '\xFE', '\0', '\0', '3', '\0', '\0', '\0'}, 0),
       utf32 + "UTF-8。"},
      {"UTF-32 with its big-endian mark",
       invalid_bytes_report(1, "UTF-8",
                            std::string{'\0', '\0', '\xFE', '\xFF', '\0', '\0', '\0', '3'}, 2),
       utf32 + "UTF-8。"},
      {"UTF-32 without a mark", not_an_integer_report(1, "UTF-8", "3\0\0\0"s), utf32 + "UTF-8。"},
      {"a later line of UTF-32, after the NULs its line break left",
       not_an_integer_report(2, "GB18030", "\0\0\08\0\0\0"s), utf32 + "GB18030。"},
      {"a line of NULs is no text", not_an_integer_report(1, "UTF-8", "\0\0\0\0"s), ""},
      {"a single NUL", not_an_integer_report(1, "UTF-8", "\0"s), ""},
      {"NULs inside ASCII digits", not_an_integer_report(1, "UTF-8", "4\0\08"s), ""},
  };
  for (const auto& c : cases) {
    if (c.hint.empty()) {
      EXPECT_EQ(c.report.find("这一行看来是"), std::string::npos) << c.why << ": " << c.report;
    } else {
      EXPECT_TRUE(c.report.ends_with("。" + c.hint + "\n")) << c.why << ": " << c.report;
    }
  }
}

TEST(ErrorReports, NameTheStreamThatFailedAndWhy) {
  const struct {
    StandardStream stream;
    int error_number;
    std::string report;
  } cases[] = {
      {StandardStream::output, ENOSPC, "modinv：无法写入标准输出：设备上没有剩余空间（ENOSPC）\n"},
      {StandardStream::error, EBADF, "modinv：无法写入标准错误：流已关闭（EBADF）\n"},
      {StandardStream::input, EISDIR, "modinv：无法读取标准输入：这是一个目录（EISDIR）\n"},
      // Causes without a wording of their own go by their name.
      {StandardStream::input, ETIMEDOUT, "modinv：无法读取标准输入：ETIMEDOUT\n"},
      // ...and those without a name by their number.
      {StandardStream::input, 4095, "modinv：无法读取标准输入：errno 4095\n"},
      // A reader that went away, where SIGPIPE is ignored and the write fails instead of ending
      // the program.
      {StandardStream::output, EPIPE, "modinv：无法写入标准输出：读取端已关闭（EPIPE）\n"},
      {StandardStream::error, EPIPE, "modinv：无法写入标准错误：读取端已关闭（EPIPE）\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stream_failure_report(StreamFailure(c.stream, c.error_number)), c.report);
  }
  EXPECT_EQ(stream_failure_report(StreamFailure(StandardStream::input, EBADF, true)),
            "modinv：无法读取标准输入：未以读方式打开（EBADF）\n");
  EXPECT_EQ(stream_failure_report(StreamFailure(StandardStream::output, EBADF, true)),
            "modinv：无法写入标准输出：未以写方式打开（EBADF）\n");
}

TEST(ErrorReports, SayWhereAnAnswerGoesWrongAndWhatToTypeInstead) {
  const struct {
    const char* why;
    std::string answer;
    std::string explained;  // what follows the quoted answer
  } cases[] = {
      {"empty line", "", "回答为空。"},
      {"only blanks", " \u3000 ", "回答为空。"},
      {"sign alone", "-", "符号后面没有数字。"},
      {"full-width minus", "－５", "第 1 个字符“－”（U+FF0D）：请用半角（ASCII）的“-”或“+”。"},
      {"minus sign U+2212", "\u22125",
       "第 1 个字符“\u2212”（U+2212）：请用半角（ASCII）的“-”或“+”。"},
      {"blank after the sign", "- 5", "第 2 个字符“ ”（U+0020）：数字中间和符号后面不能有空白。"},
      {"blank between digits", "1 2", "第 2 个字符“ ”（U+0020）：数字中间和符号后面不能有空白。"},
      {"ideographic space between digits", "１\u3000\u3000２",
       "第 2 个字符“\u3000”（U+3000）：数字中间和符号后面不能有空白。"},
      {"byte-order mark before the digits", "\uFEFF42",
       "第 1 个字符“\\u{FEFF}”（U+FEFF）：这是字节顺序标记（BOM），请把文件存为不带 BOM 的文本。"},
      {"decimal point", "3.5", "第 2 个字符“.”（U+002E）：整数不能有小数点。"},
      {"ideographic full stop", "３。５", "第 2 个字符“。”（U+3002）：整数不能有小数点。"},
      {"grouping comma", "1,000", "第 2 个字符“,”（U+002C）：不能用逗号分组，可用“_”，如 1_000。"},
      {"full-width comma", "１，０００",
       "第 2 个字符“，”（U+FF0C）：不能用逗号分组，可用“_”，如 1_000。"},
      {"hexadecimal prefix", "0x1F", "第 2 个字符“x”（U+0078）：只接受十进制，不接受进制前缀。"},
      {"binary prefix after a sign", "-0b101",
       "第 3 个字符“b”（U+0062）：只接受十进制，不接受进制前缀。"},
      {"exponent", "1e5", "第 2 个字符“e”（U+0065）：不接受指数写法。"},
      {"doubled underscore", "1__2", "第 3 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"leading underscore", "_1", "第 1 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"trailing underscore", "1_", "第 2 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"underscore before a blank: the underscore is stray, not the blank", "1_ ",
       "第 2 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"underscore before a tab", "1_\t",
       "第 2 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"underscore before an ideographic space", "1_\u3000",
       "第 2 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"underscore before a carriage return", "1_\r",
       "第 2 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"signed, underscore before a blank", "-3_ ",
       "第 3 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"underscore, blank, then digits", "1_ 2",
       "第 2 个字符“_”（U+005F）：“_”只能单个出现在两个数字之间。"},
      {"a letter", "12a", "第 3 个字符“a”（U+0061）：不是十进制数字。"},
      {"x after digits that are not a lone zero", "10x",
       "第 3 个字符“x”（U+0078）：不是十进制数字。"},
      {"superscript two", "1\u00B2", "第 2 个字符“\u00B2”（U+00B2）：不是十进制数字。"},
      {"a control character, escaped", "1\x1B", "第 2 个字符“\\x1B”（U+001B）：不是十进制数字。"},
  };
  for (const auto& c : cases) {
    // The report names the answer's line, whichever it is, and quotes the answer.
    const std::string report = not_an_integer_report(3, "UTF-8", c.answer);
    const std::string head = "modinv：第 3 行不是整数：“";
    const std::string quote_end = "”——";
    ASSERT_TRUE(report.starts_with(head)) << c.why << ": " << report;
    const std::size_t at = report.find(quote_end, head.size());
    ASSERT_NE(at, std::string::npos) << c.why << ": " << report;
    EXPECT_EQ(report.substr(at + quote_end.size()), c.explained + "\n") << c.why;
  }
}

TEST(ErrorReports, SayWhenOnlyTheBeginningOfALineWasRead) {
  EXPECT_EQ(not_an_integer_report(2, "UTF-8", "xy", false),
            "modinv：第 2 行不是整数：“xy（已读 2 个字符，此行未读完）”——"
            "第 1 个字符“x”（U+0078）：不是十进制数字。\n");
}

}  // namespace
}  // namespace modinv

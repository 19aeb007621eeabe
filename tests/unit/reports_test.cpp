#include "wording/reports.hpp"

#include "answer/answer.hpp"
#include "support/filled_text.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace modinv {
namespace {

using testing::filled;
using testing::report;
using texts::whole_utf8;
namespace key = texts::key;

/// Why a character is refused, for a slip of its kind.
std::string why(Slip slip) { return filled(key::slips[static_cast<std::size_t>(slip)]); }

/// The hint after a report on a line that looks like text in `encoding` (UTF-16 or UTF-32).
std::string wide_text(texts::Key<0> encoding, std::string_view charset) {
  return filled(key::looks_like_wide_text, whole_utf8(encoding), charset);
}

TEST(ErrorReports, NameTheLineAndQuoteTheText) {
  EXPECT_EQ(invalid_bytes_report(1, "GB18030", "5\x81", 1),
            report(key::invalid_bytes, "1", "GB18030", "2", "81"));
  EXPECT_EQ(input_ended_report(Awaited::n), report(key::input_ended_before_n));
}

TEST(ErrorReports, ShowTheInvalidBytesAndSpotUtf16AndUtf32) {
  using namespace std::string_literals;
  EXPECT_EQ(invalid_bytes_report(3, "UTF-8", "12\xC0\xAF\xC0\xAF\xC0", 2),
            report(key::invalid_bytes, "3", "UTF-8", "3", "C0 AF C0 AF" + filled(key::elision)));
  // UTF-16 with its byte-order mark, and without: ASCII digits with a NUL after each.
  EXPECT_EQ(invalid_bytes_report(1, "UTF-8", std::string{'\xFF', '\xFE', '3', '\0'}, 0),
            filled(key::report, filled(key::invalid_bytes, "1", "UTF-8", "1", "FF FE 33 00") +
                                    wide_text(key::utf_16, "UTF-8")));
  EXPECT_EQ(not_an_integer_report(1, "UTF-8", std::string{'4', '\0', '2', '\0'}),
            filled(key::report,
                   filled(key::not_an_integer, "1", "4\\x002\\x00",
                          filled(key::refused_character, "2", "\\x00", "0000", why(Slip::other))) +
                       wide_text(key::utf_16, "UTF-8")));
  const struct {
    const char* why;
    std::string report;
    std::string hint;  // what the report ends with before its line break; empty for no hint
  } cases[] = {
      {"UTF-16 without a mark, in a GB18030 console", not_an_integer_report(1, "GB18030", "3\0"s),
       wide_text(key::utf_16, "GB18030")},
      {"UTF-16 with its mark, in a GBK console",
       invalid_bytes_report(1, "GBK", std::string{'\xFF', '\xFE', '3', '\0'}, 0),
       wide_text(key::utf_16, "GBK")},
      {"a later line of UTF-16, after the NUL its line break left",
       not_an_integer_report(2, "GB2312", "\08\0"s), wide_text(key::utf_16, "GB2312")},
      {"UTF-16 with its big-endian mark",
       invalid_bytes_report(1, "UTF-8", std::string{'\xFE', '\xFF', '\0', '3'}, 0),
       wide_text(key::utf_16, "UTF-8")},
      {"UTF-32 with its little-endian mark, which starts as UTF-16's does",
       invalid_bytes_report(1, "UTF-8",
                            std::string{'\xFF', '\xFE', '\0', '\0', '3', '\0', '\0', '\0'}, 0),
       wide_text(key::utf_32, "UTF-8")},
      {"UTF-32 with its big-endian mark",
       invalid_bytes_report(1, "UTF-8",
                            std::string{'\0', '\0', '\xFE', '\xFF', '\0', '\0', '\0', '3'}, 2),
       wide_text(key::utf_32, "UTF-8")},
      {"UTF-32 without a mark", not_an_integer_report(1, "UTF-8", "3\0\0\0"s),
       wide_text(key::utf_32, "UTF-8")},
      {"a later line of UTF-32, after the NULs its line break left",
       not_an_integer_report(2, "GB18030", "\0\0\08\0\0\0"s), wide_text(key::utf_32, "GB18030")},
      {"a line of NULs is no text", not_an_integer_report(1, "UTF-8", "\0\0\0\0"s), ""},
      {"a single NUL", not_an_integer_report(1, "UTF-8", "\0"s), ""},
      {"NULs inside ASCII digits", not_an_integer_report(1, "UTF-8", "4\0\08"s), ""},
  };
  for (const auto& c : cases) {
    if (c.hint.empty()) {
      EXPECT_EQ(c.report.find(texts::utf8(key::looks_like_wide_text).parts[0]), std::string::npos)
          << c.why << ": " << c.report;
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
      {StandardStream::output, ENOSPC,
       report(key::cannot_write_output, whole_utf8(key::no_space_left))},
      {StandardStream::error, EBADF,
       report(key::cannot_write_errors, whole_utf8(key::stream_closed))},
      {StandardStream::input, EISDIR,
       report(key::cannot_read_input, whole_utf8(key::is_a_directory))},
      // Causes without a wording of their own go by their name.
      {StandardStream::input, ETIMEDOUT, report(key::cannot_read_input, "ETIMEDOUT")},
      // ...and those without a name by their number.
      {StandardStream::input, 4095,
       report(key::cannot_read_input, filled(key::errno_number, "4095"))},
      // A reader that went away, where SIGPIPE is ignored and the write fails instead of ending
      // the program.
      {StandardStream::output, EPIPE,
       report(key::cannot_write_output, whole_utf8(key::reader_gone))},
      {StandardStream::error, EPIPE,
       report(key::cannot_write_errors, whole_utf8(key::reader_gone))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stream_failure_report(StreamFailure(c.stream, c.error_number)), c.report);
  }
  EXPECT_EQ(stream_failure_report(StreamFailure(StandardStream::input, EBADF, true)),
            report(key::cannot_read_input, whole_utf8(key::not_open_for_reading)));
  EXPECT_EQ(stream_failure_report(StreamFailure(StandardStream::output, EBADF, true)),
            report(key::cannot_write_output, whole_utf8(key::not_open_for_writing)));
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

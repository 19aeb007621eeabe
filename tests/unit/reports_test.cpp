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

/// Why an answer is refused where a character is to blame: its position, the character as
/// shown, its code point in hexadecimal, and the slip.
std::string refused(std::string_view position, std::string_view shown, std::string_view code_point,
                    Slip slip) {
  return filled(key::refused_character, position, shown, code_point, why(slip));
}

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
            filled(key::report, filled(key::not_an_integer, "1", "4\\x002\\x00",
                                       refused("2", "\\x00", "0000", Slip::other)) +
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
    std::string explained;  // what follows the quoted answer, before the text's end
  } cases[] = {
      {"empty line", "", why(Slip::empty)},
      {"only blanks", " \u3000 ", why(Slip::empty)},
      {"sign alone", "-", why(Slip::sign_without_digits)},
      {"full-width minus", "－５", refused("1", "－", "FF0D", Slip::full_width_sign)},
      {"minus sign U+2212", "\u22125", refused("1", "\u2212", "2212", Slip::full_width_sign)},
      {"blank after the sign", "- 5", refused("2", " ", "0020", Slip::blank_inside)},
      {"blank between digits", "1 2", refused("2", " ", "0020", Slip::blank_inside)},
      {"ideographic space between digits", "１\u3000\u3000２",
       refused("2", "\u3000", "3000", Slip::blank_inside)},
      {"byte-order mark before the digits", "\uFEFF42",
       refused("1", "\\u{FEFF}", "FEFF", Slip::byte_order_mark)},
      {"decimal point", "3.5", refused("2", ".", "002E", Slip::decimal_point)},
      {"ideographic full stop", "３。５", refused("2", "。", "3002", Slip::decimal_point)},
      {"grouping comma", "1,000", refused("2", ",", "002C", Slip::grouping_comma)},
      {"full-width comma", "１，０００", refused("2", "，", "FF0C", Slip::grouping_comma)},
      {"hexadecimal prefix", "0x1F", refused("2", "x", "0078", Slip::base_prefix)},
      {"binary prefix after a sign", "-0b101", refused("3", "b", "0062", Slip::base_prefix)},
      {"exponent", "1e5", refused("2", "e", "0065", Slip::exponent)},
      {"doubled underscore", "1__2", refused("3", "_", "005F", Slip::misplaced_underscore)},
      {"leading underscore", "_1", refused("1", "_", "005F", Slip::misplaced_underscore)},
      {"trailing underscore", "1_", refused("2", "_", "005F", Slip::misplaced_underscore)},
      {"underscore before a blank: the underscore is stray, not the blank", "1_ ",
       refused("2", "_", "005F", Slip::misplaced_underscore)},
      {"underscore before a tab", "1_\t", refused("2", "_", "005F", Slip::misplaced_underscore)},
      {"underscore before an ideographic space", "1_\u3000",
       refused("2", "_", "005F", Slip::misplaced_underscore)},
      {"underscore before a carriage return", "1_\r",
       refused("2", "_", "005F", Slip::misplaced_underscore)},
      {"signed, underscore before a blank", "-3_ ",
       refused("3", "_", "005F", Slip::misplaced_underscore)},
      {"underscore, blank, then digits", "1_ 2",
       refused("2", "_", "005F", Slip::misplaced_underscore)},
      {"a letter", "12a", refused("3", "a", "0061", Slip::other)},
      {"x after digits that are not a lone zero", "10x", refused("3", "x", "0078", Slip::other)},
      {"superscript two", "1\u00B2", refused("2", "\u00B2", "00B2", Slip::other)},
      {"a control character, escaped", "1\x1B", refused("2", "\\x1B", "001B", Slip::other)},
  };
  const auto around = texts::utf8(key::report);
  const auto not_an_integer = texts::utf8(key::not_an_integer);
  for (const auto& c : cases) {
    // The report names the answer's line, whichever it is, and quotes the answer.
    const std::string written = not_an_integer_report(3, "UTF-8", c.answer);
    const std::string head = std::string(around.parts[0]) + std::string(not_an_integer.parts[0]) +
                             "3" + std::string(not_an_integer.parts[1]);
    const std::string_view quote_end = not_an_integer.parts[2];
    ASSERT_TRUE(written.starts_with(head)) << c.why << ": " << written;
    const std::size_t at = written.find(quote_end, head.size());
    ASSERT_NE(at, std::string::npos) << c.why << ": " << written;
    EXPECT_EQ(written.substr(at + quote_end.size()),
              c.explained + std::string(not_an_integer.parts[3]) + std::string(around.parts[1]))
        << c.why;
  }
}

TEST(ErrorReports, SayWhenOnlyTheBeginningOfALineWasRead) {
  EXPECT_EQ(not_an_integer_report(2, "UTF-8", "xy", false),
            report(key::not_an_integer, "2", "xy" + filled(key::length_read, "2"),
                   refused("1", "x", "0078", Slip::other)));
}

}  // namespace
}  // namespace modinv

#include "wording/reports.hpp"

#include "answer/answer.hpp"
#include "charset/utf8.hpp"
#include "texts/fill.hpp"
#include "texts/texts.hpp"
#include "wording/errno_wording.hpp"
#include "wording/printable_excerpt.hpp"

#include <cerrno>
#include <cstdio>

namespace modinv {
namespace {

std::string report(const TextTable& texts, std::string_view body) {
  std::string text;
  fill(text, texts.cut(texts::key::report), body);
  return text;
}

/// Whether the NULs of `answer` fall as in ASCII text encoded in units of `unit` bytes (2 for
/// UTF-16, 4 for UTF-32), read a byte at a time: every byte at all places of the unit but one is
/// NUL, and the place left is not all NULs (a line of NULs alone is not text in any encoding). A
/// line after the first starts wherever the line break before it left the units, so each place
/// is tried as the one left.
bool nuls_fall_as_in_units(std::string_view answer, std::size_t unit) {
  if (answer.size() < unit) return false;
  std::size_t bytes_at[4] = {0, 0, 0, 0};
  std::size_t nuls_at[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < answer.size(); ++i) {
    ++bytes_at[i % unit];
    if (answer[i] == '\0') ++nuls_at[i % unit];
  }
  std::size_t places_all_nul = 0;
  for (std::size_t place = 0; place < unit; ++place) {
    places_all_nul += nuls_at[place] == bytes_at[place] ? 1 : 0;
  }
  return places_all_nul == unit - 1;
}

/// The encoding `answer` seems to be in when it is ASCII text in UTF-32 or UTF-16, by a
/// byte-order mark or by where its NULs fall: a file saved so, read a byte at a time. Empty when
/// it seems to be neither. UTF-32 is tried first: its mark starts with UTF-16's, and its NULs
/// fall as UTF-16's do too.
std::string_view wide_encoding_of(std::string_view answer) {
  using namespace std::string_view_literals;
  if (answer.starts_with("\xFF\xFE\0\0"sv) || answer.starts_with("\0\0\xFE\xFF"sv) ||
      nuls_fall_as_in_units(answer, 4)) {
    return texts::whole_utf8(texts::key::utf_32);  // ASCII, the same in every charset
  }
  if (answer.starts_with("\xFF\xFE"sv) || answer.starts_with("\xFE\xFF"sv) ||
      nuls_fall_as_in_units(answer, 2)) {
    return texts::whole_utf8(texts::key::utf_16);
  }
  return {};
}

/// Appends to `body` the hint for a line that seems to be in UTF-16 or UTF-32, if it does. The
/// names are ASCII, the same in every charset.
void append_wide_text_hint(std::string& body, std::string_view answer,
                           std::string_view charset_name, const TextTable& texts) {
  const std::string_view encoding = wide_encoding_of(answer);
  if (!encoding.empty())
    fill(body, texts.cut(texts::key::looks_like_wide_text), encoding, charset_name);
}

}  // namespace

std::string not_an_integer_report(std::uint64_t line_number, std::string_view charset_name,
                                  std::string_view answer, bool whole,
                                  const ReportCharset& charset) {
  const TextTable& texts = charset.texts();
  const Rejection rejection = explain_rejection(answer);
  const std::string_view slip =
      texts.whole(texts::key::slips[static_cast<std::size_t>(rejection.slip)]);
  std::string why;
  if (rejection.offset < answer.size()) {
    const char* p = answer.data() + rejection.offset;
    const char* const character = p;
    const char32_t c = next_code_point(p, answer.data() + answer.size());
    std::string shown;
    append_printable(shown, std::string_view(character, static_cast<std::size_t>(p - character)),
                     charset);
    char code_point[16];
    std::snprintf(code_point, sizeof code_point, "%04X", static_cast<unsigned>(c));
    fill(why, texts.cut(texts::key::refused_character),
         std::to_string(count_characters(answer.substr(0, rejection.offset)) + 1), shown,
         std::string_view(code_point), slip);
  } else {
    why = slip;
  }
  std::string body;
  fill(body, texts.cut(texts::key::not_an_integer), std::to_string(line_number),
       printable_excerpt(answer, whole, charset), why);
  append_wide_text_hint(body, answer, charset_name, texts);
  return report(texts, body);
}

std::string invalid_bytes_report(std::uint64_t line_number, std::string_view charset_name,
                                 std::string_view answer, std::size_t offset,
                                 const TextTable& texts) {
  constexpr std::size_t bytes_shown = 4;
  std::string bytes;
  for (const char byte : answer.substr(offset, bytes_shown)) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(byte));
    if (!bytes.empty()) bytes += ' ';
    bytes += hex;
  }
  if (offset + bytes_shown < answer.size()) bytes += texts.whole(texts::key::elision);
  std::string body;
  fill(body, texts.cut(texts::key::invalid_bytes), std::to_string(line_number), charset_name,
       std::to_string(offset + 1), bytes);
  append_wide_text_hint(body, answer, charset_name, texts);
  return report(texts, body);
}

std::string line_too_long_report(std::uint64_t line_number, std::size_t limit,
                                 const TextTable& texts) {
  std::string body;
  fill(body, texts.cut(texts::key::line_too_long), std::to_string(line_number),
       std::to_string(limit));
  return report(texts, body);
}

std::string input_ended_report(Awaited awaited, const TextTable& texts) {
  return report(texts, texts.whole(awaited == Awaited::a ? texts::key::input_ended_before_a
                                                         : texts::key::input_ended_before_n));
}

std::string terminal_gone_report(Awaited awaited, const TextTable& texts) {
  return report(texts, texts.whole(awaited == Awaited::a ? texts::key::terminal_gone_during_a
                                                         : texts::key::terminal_gone_during_n));
}

std::string stream_failure_report(const StreamFailure& failure, const TextTable& texts) {
  std::string body;
  const std::string why = errno_wording(failure, texts);
  switch (failure.stream) {
    case StandardStream::input: fill(body, texts.cut(texts::key::cannot_read_input), why); break;
    case StandardStream::output: fill(body, texts.cut(texts::key::cannot_write_output), why); break;
    case StandardStream::error: fill(body, texts.cut(texts::key::cannot_write_errors), why); break;
  }
  if (failure.unfinished_record_at >= 0) {
    fill(body, texts.cut(texts::key::unfinished_record_left),
         std::to_string(failure.unfinished_record_at + 1));
  }
  return report(texts, body);
}

std::string out_of_memory_report(const TextTable& texts) {
  return report(texts, texts.whole(texts::key::out_of_memory));
}

std::string no_thread_report(int error_number, const TextTable& texts) {
  const std::string why = error_number == EAGAIN
                              ? std::string(texts.whole(texts::key::thread_limit_reached))
                              : errno_name_or_number(error_number, texts);
  std::string body;
  fill(body, texts.cut(texts::key::no_thread), why);
  return report(texts, body);
}

std::string input_is_output_report(const TextTable& texts) {
  return report(texts, texts.whole(texts::key::input_is_output));
}

}  // namespace modinv

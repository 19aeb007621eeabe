#include "console/error_report.hpp"

#include "answer/answer.hpp"
#include "answer/utf8.hpp"
#include "texts/fill.hpp"
#include "texts/texts.hpp"

#include <unicode/uchar.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace modinv {
namespace {

// A rejected text longer than this many characters is shown as its head and tail.
constexpr std::size_t longest_shown = 64;
constexpr std::size_t head_shown = 40;
constexpr std::size_t tail_shown = 16;

std::string report(std::string_view body) {
  std::string text;
  fill(text, texts::report, body);
  return text;
}

bool shows_as_itself(char32_t c) {
  if (c < 0x80) return c >= 0x20 && c < 0x7F && c != '\\';
  const auto code_point = static_cast<UChar32>(c);
  const auto type = u_charType(code_point);
  // Default-ignorable code points (Hangul fillers, variation selectors, joiners and the like)
  // show nothing, so a report would seem to quote another text.
  return u_isprint(code_point) && type != U_LINE_SEPARATOR && type != U_PARAGRAPH_SEPARATOR &&
         !u_hasBinaryProperty(code_point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool is_combining_mark(char32_t c) {
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

void append_escaped(std::string& out, char32_t c) {
  char escape[16];
  if (c == '\\') {
    out += "\\\\";
  } else if (c < 0x80) {
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
    out += escape;
  } else {
    std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(c));
    out += escape;
  }
}

/// Appends the characters of [p, end) in their printable form. A combining mark with no
/// character of the text shown before it to sit on would stack on the quotation mark or an
/// escape, so it is escaped too.
void append_printable(std::string& out, const char* p, const char* end) {
  bool after_shown_character = false;
  while (p < end) {
    const char32_t c = next_code_point(p, end);
    const bool shown = shows_as_itself(c) && (after_shown_character || !is_combining_mark(c));
    if (shown) {
      append_utf8(out, c);
    } else {
      append_escaped(out, c);
    }
    after_shown_character = shown;
  }
}

std::size_t count_characters(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += !is_trail_byte(byte);
  return count;
}

/// The position after the first `count` characters.
const char* skip_characters(const char* p, const char* end, std::size_t count) {
  for (; count > 0 && p < end; --count) next_code_point(p, end);
  return p;
}

/// The position before the last `count` characters.
const char* last_characters(const char* begin, const char* p, std::size_t count) {
  for (; count > 0 && p > begin; --count) {
    do --p;
    while (p > begin && is_trail_byte(*p));
  }
  return p;
}

std::string_view slip_text(Slip slip) {
  switch (slip) {
    case Slip::empty: return texts::slip_empty;
    case Slip::sign_without_digits: return texts::slip_sign_without_digits;
    case Slip::misplaced_underscore: return texts::slip_misplaced_underscore;
    case Slip::blank_inside: return texts::slip_blank_inside;
    case Slip::decimal_point: return texts::slip_decimal_point;
    case Slip::grouping_comma: return texts::slip_grouping_comma;
    case Slip::base_prefix: return texts::slip_base_prefix;
    case Slip::exponent: return texts::slip_exponent;
    case Slip::full_width_sign: return texts::slip_full_width_sign;
    case Slip::byte_order_mark: return texts::slip_byte_order_mark;
    case Slip::other: break;
  }
  return texts::slip_other;
}

/// The symbolic name of an errno value, or null.
const char* errno_name(int error_number) {
#if MODINV_HAVE_STRERRORNAME_NP
  return strerrorname_np(error_number);
#else
  // Elsewhere only glibc names errors: the names POSIX gives for what a read or a write can meet.
  // clang-format off
  switch (error_number) {
#define MODINV_ERRNO_NAME(name) \
  case name: return #name;
    MODINV_ERRNO_NAME(E2BIG) MODINV_ERRNO_NAME(EAGAIN) MODINV_ERRNO_NAME(ECONNABORTED)
    MODINV_ERRNO_NAME(EDEADLK) MODINV_ERRNO_NAME(EFAULT) MODINV_ERRNO_NAME(EHOSTUNREACH)
    MODINV_ERRNO_NAME(EINTR) MODINV_ERRNO_NAME(EMFILE) MODINV_ERRNO_NAME(ENETDOWN)
    MODINV_ERRNO_NAME(ENETUNREACH) MODINV_ERRNO_NAME(ENOBUFS) MODINV_ERRNO_NAME(ENOLCK)
    MODINV_ERRNO_NAME(ENOMEM) MODINV_ERRNO_NAME(ENOTCONN) MODINV_ERRNO_NAME(ENOTSOCK)
    MODINV_ERRNO_NAME(ENOTTY) MODINV_ERRNO_NAME(ENXIO) MODINV_ERRNO_NAME(EOVERFLOW)
    MODINV_ERRNO_NAME(EPERM) MODINV_ERRNO_NAME(EPIPE) MODINV_ERRNO_NAME(EROFS)
    MODINV_ERRNO_NAME(ESPIPE) MODINV_ERRNO_NAME(ESTALE) MODINV_ERRNO_NAME(ETIMEDOUT)
    MODINV_ERRNO_NAME(ETXTBSY)
#undef MODINV_ERRNO_NAME
    default: return nullptr;
  }
  // clang-format on
#endif
}

std::string error_description(const StreamFailure& failure) {
  const int error_number = failure.code().value();
  if (failure.open_the_other_way) {
    return std::string(failure.stream == StandardStream::input ? texts::not_open_for_reading
                                                               : texts::not_open_for_writing);
  }
  switch (error_number) {
    case EBADF: return std::string(texts::stream_closed);
    case EISDIR: return std::string(texts::is_a_directory);
    case ENOSPC: return std::string(texts::no_space_left);
    case EFBIG: return std::string(texts::file_too_large);
    case EDQUOT: return std::string(texts::quota_exceeded);
    case ECONNRESET: return std::string(texts::connection_reset);
    case EPIPE: return std::string(texts::reader_gone);
    case EIO: return std::string(texts::input_output_error);
    case EACCES: return std::string(texts::permission_denied);
    case EINVAL: return std::string(texts::not_readable_or_writable_so);
    default: break;
  }
  // Anything rarer by its name, which can be looked up; the C library's wording would be
  // English, or in the locale's charset rather than UTF-8.
  if (const char* const name = errno_name(error_number)) return name;
  return "errno " + std::to_string(error_number);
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
    return "UTF-32";
  }
  if (answer.starts_with("\xFF\xFE"sv) || answer.starts_with("\xFE\xFF"sv) ||
      nuls_fall_as_in_units(answer, 2)) {
    return "UTF-16";
  }
  return {};
}

/// Appends to `body` the hint for a line that seems to be in UTF-16 or UTF-32, if it does.
void append_wide_text_hint(std::string& body, std::string_view answer,
                           std::string_view charset_name) {
  const std::string_view encoding = wide_encoding_of(answer);
  if (!encoding.empty()) fill(body, texts::looks_like_wide_text, encoding, charset_name);
}

}  // namespace

std::string printable_excerpt(std::string_view text, bool whole) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  std::string shown;
  const std::size_t length = count_characters(text);
  if (length <= longest_shown && whole) {
    append_printable(shown, begin, end);
    return shown;
  }
  if (length <= longest_shown) {
    append_printable(shown, begin, end);
  } else {
    append_printable(shown, begin, skip_characters(begin, end, head_shown));
    shown += texts::elision;
    append_printable(shown, last_characters(begin, end, tail_shown), end);
  }
  if (whole) {
    fill(shown, texts::whole_length, std::to_string(length));
  } else {
    fill(shown, texts::length_read, std::to_string(length));
  }
  return shown;
}

std::string not_an_integer_report(std::uint64_t line_number, std::string_view charset_name,
                                  std::string_view answer, bool whole) {
  const Rejection rejection = explain_rejection(answer);
  std::string why;
  if (rejection.offset < answer.size()) {
    const char* p = answer.data() + rejection.offset;
    const char* const character = p;
    const char32_t c = next_code_point(p, answer.data() + answer.size());
    std::string shown;
    append_printable(shown, character, p);
    char code_point[16];
    std::snprintf(code_point, sizeof code_point, "%04X", static_cast<unsigned>(c));
    fill(why, texts::refused_character,
         std::to_string(count_characters(answer.substr(0, rejection.offset)) + 1), shown,
         std::string_view(code_point), slip_text(rejection.slip));
  } else {
    why = slip_text(rejection.slip);
  }
  std::string body;
  fill(body, texts::not_an_integer, std::to_string(line_number), printable_excerpt(answer, whole),
       why);
  append_wide_text_hint(body, answer, charset_name);
  return report(body);
}

std::string invalid_bytes_report(std::uint64_t line_number, std::string_view charset_name,
                                 std::string_view answer, std::size_t offset) {
  constexpr std::size_t bytes_shown = 4;
  std::string bytes;
  for (const char byte : answer.substr(offset, bytes_shown)) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(byte));
    if (!bytes.empty()) bytes += ' ';
    bytes += hex;
  }
  if (offset + bytes_shown < answer.size()) bytes += texts::elision;
  std::string body;
  fill(body, texts::invalid_bytes, std::to_string(line_number), charset_name,
       std::to_string(offset + 1), bytes);
  append_wide_text_hint(body, answer, charset_name);
  return report(body);
}

std::string line_too_long_report(std::uint64_t line_number, std::size_t limit) {
  std::string body;
  fill(body, texts::line_too_long, std::to_string(line_number), std::to_string(limit));
  return report(body);
}

std::string input_ended_report(Awaited awaited) {
  return report(awaited == Awaited::a ? texts::input_ended_before_a : texts::input_ended_before_n);
}

std::string stream_failure_report(const StreamFailure& failure) {
  std::string body;
  const std::string why = error_description(failure);
  switch (failure.stream) {
    case StandardStream::input: fill(body, texts::cannot_read_input, why); break;
    case StandardStream::output: fill(body, texts::cannot_write_output, why); break;
    case StandardStream::error: fill(body, texts::cannot_write_errors, why); break;
  }
  return report(body);
}

std::string out_of_memory_report(const TextTable& table) {
  std::string text;
  fill(text, table.cut(texts::key::report), table.whole(texts::key::out_of_memory));
  return text;
}

std::string input_is_output_report() { return report(texts::input_is_output); }

std::string ending_report(const SessionEnd& end, const Terminals& terminals) {
  if (end.report.empty()) return {};
  const bool prompt_on_terminal = terminals.prompts_on_stderr() || terminals.output;
  const bool answer_echoed = terminals.input && !end.at_prompt;
  const bool needs_fresh_line = terminals.error && prompt_on_terminal && !answer_echoed;
  return needs_fresh_line ? "\n" + end.report : end.report;
}

}  // namespace modinv

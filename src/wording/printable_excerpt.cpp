#include "wording/printable_excerpt.hpp"

#include "charset/utf8.hpp"
#include "texts/fill.hpp"
#include "texts/texts.hpp"
#include "unicode/shown_character.hpp"

namespace modinv {
namespace {

// A text longer than this many characters is shown as its head and tail.
constexpr std::size_t longest_shown = 64;
constexpr std::size_t head_shown = 40;
constexpr std::size_t tail_shown = 16;

// The backslash is escaped too, so that a text that looks like an escape is not taken for one.
bool shows_as_itself(char32_t c, bool after_shown_character) {
  return c != '\\' && unicode::shows_as_itself(c, after_shown_character);
}

void append_escaped(std::string& out, char32_t c) {
  if (c == '\\') {
    out += "\\\\";
  } else {
    unicode::append_escape(out, c);
  }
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

}  // namespace

std::string printable_excerpt(std::string_view text, bool whole, const ReportCharset& charset) {
  const TextTable& texts = charset.texts();
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  std::string shown;
  const std::size_t length = count_characters(text);
  if (length <= longest_shown && whole) {
    append_printable(shown, text, charset);
    return shown;
  }
  if (length <= longest_shown) {
    append_printable(shown, text, charset);
  } else {
    const char* const head_end = skip_characters(begin, end, head_shown);
    append_printable(shown, std::string_view(begin, static_cast<std::size_t>(head_end - begin)),
                     charset);
    shown += texts.whole(texts::key::elision);
    const char* const tail = last_characters(begin, end, tail_shown);
    append_printable(shown, std::string_view(tail, static_cast<std::size_t>(end - tail)), charset);
  }
  fill(shown, texts.cut(whole ? texts::key::whole_length : texts::key::length_read),
       std::to_string(length));
  return shown;
}

// What shows as itself goes into the report's charset a run at a time, the escapes being ASCII.
void append_printable(std::string& out, std::string_view text, const ReportCharset& charset) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* run = p;  // of characters shown as themselves, not yet appended
  bool after_shown_character = false;
  while (p < end) {
    const char* const at = p;
    const char32_t c = next_code_point(p, end);
    const bool shown = shows_as_itself(c, after_shown_character);
    if (!shown) {
      charset.append_input(out, std::string_view(run, static_cast<std::size_t>(at - run)));
      append_escaped(out, c);
      run = p;
    }
    after_shown_character = shown;
  }
  charset.append_input(out, std::string_view(run, static_cast<std::size_t>(end - run)));
}

}  // namespace modinv

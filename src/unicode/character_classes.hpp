// What modinv asks of Unicode about a character, answered from tables that the build makes from
// the ICU it is built with (tools/unicode_tables), so that the program needs no ICU to run. Each
// takes any char32_t: a value past U+10FFFF is in no class.
#pragma once

namespace modinv::unicode {

/// decimal_digit_value and is_white_space past ASCII, looked up in the tables.
int decimal_digit_value_past_ascii(char32_t c);
bool is_white_space_past_ascii(char32_t c);

/// The value, 0 to 9, of a decimal digit of any script (general category Nd), or -1. ASCII, what
/// nearly every answer is made of, is told apart inline.
inline int decimal_digit_value(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') ? static_cast<int>(c - '0') : -1;
  return decimal_digit_value_past_ascii(c);
}

/// Whether c is white space (the White_Space property).
inline bool is_white_space(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return is_white_space_past_ascii(c);
}

/// Whether c shows as a character of its own where text is quoted: not a control, format,
/// private-use, surrogate or unassigned code point, not a line or paragraph separator, and not
/// default-ignorable (Hangul fillers, variation selectors, joiners and the like show nothing).
bool prints_as_itself(char32_t c);

/// Whether c is a combining mark (general category Mn, Mc or Me), drawn on the character before
/// it.
bool is_combining_mark(char32_t c);

}  // namespace modinv::unicode

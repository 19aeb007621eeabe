// The Unicode classes modinv asks about, as ICU has them: what its tables are written from, and
// what the tests check them against.
#pragma once

#include <unicode/uchar.h>

namespace icu_character_classes {

/// The value of a decimal digit of any script, or -1.
inline int decimal_digit_value(UChar32 c) {
  return u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(c) : -1;
}

inline bool is_white_space(UChar32 c) { return u_isUWhiteSpace(c); }

inline bool is_combining_mark(UChar32 c) {
  const auto type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

/// Default-ignorable code points (Hangul fillers, variation selectors, joiners and the like)
/// show nothing, and line and paragraph separators break the line: neither quotes as itself.
inline bool prints_as_itself(UChar32 c) {
  const auto type = u_charType(c);
  return u_isprint(c) && type != U_LINE_SEPARATOR && type != U_PARAGRAPH_SEPARATOR &&
         !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace icu_character_classes

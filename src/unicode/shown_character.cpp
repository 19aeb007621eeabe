#include "unicode/shown_character.hpp"

#include "unicode/character_classes.hpp"

#include <cstdio>

namespace modinv::unicode {

bool shows_as_itself(char32_t c, bool after_shown) {
  if (c < 0x80) return c >= 0x20 && c < 0x7F;
  return prints_as_itself(c) && (after_shown || !is_combining_mark(c));
}

void append_escape(std::string& out, char32_t c) {
  char escape[16];
  if (c < 0x80) {
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
  } else {
    std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(c));
  }
  out += escape;
}

}  // namespace modinv::unicode

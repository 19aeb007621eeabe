// UTF-8, the program's inner text encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace modinv {

/// Returned for bytes that are not well-formed UTF-8.
inline constexpr char32_t invalid_code_point = 0xFFFFFFFF;

/// Decodes the code point that starts at p (p < end) and moves p past it; for ill-formed bytes
/// (overlong forms, surrogates, values past U+10FFFF, cut sequences) returns invalid_code_point
/// and moves p one byte on.
char32_t decode_multibyte(const char*& p, const char* end);

inline char32_t next_code_point(const char*& p, const char* end) {
  const auto lead = static_cast<unsigned char>(*p);
  if (lead < 0x80) {
    ++p;
    return lead;
  }
  return decode_multibyte(p, end);
}

/// Whether `bytes` is well-formed UTF-8 throughout.
bool is_valid_utf8(std::string_view bytes);

/// Whether every byte is below 0x80, so that the text reads the same in any ASCII-based charset.
bool is_ascii(std::string_view bytes);

/// Appends code point c as UTF-8.
void append_utf8(std::string& out, char32_t c);

}  // namespace modinv

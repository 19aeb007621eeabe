// UTF-8, the program's inner text encoding, through ICU's macros.
#pragma once

#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace modinv {

/// Returned for bytes that are not well-formed UTF-8.
inline constexpr char32_t invalid_code_point = 0xFFFFFFFF;

/// Decodes the code point that starts at p (p < end) and moves p past it; for ill-formed bytes
/// (overlong forms, surrogates, values past U+10FFFF, cut sequences) returns invalid_code_point
/// and moves p past them.
inline char32_t next_code_point(const char*& p, const char* end) {
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(p);
  const auto length = static_cast<std::size_t>(end - p);
  std::size_t i = 0;
  UChar32 c;
  U8_NEXT(bytes, i, length, c);
  p += i;
  return c < 0 ? invalid_code_point : static_cast<char32_t>(c);
}

/// Whether `byte` continues a character rather than starting one.
inline bool is_trail_byte(char byte) { return U8_IS_TRAIL(static_cast<std::uint8_t>(byte)); }

/// How many characters the well-formed UTF-8 `text` holds.
inline std::size_t count_characters(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += !is_trail_byte(byte);
  return count;
}

/// Whether `bytes` is well-formed UTF-8 throughout.
bool is_valid_utf8(std::string_view bytes);

/// Whether every byte is below 0x80, so that the text reads the same in any ASCII-based charset.
bool is_ascii(std::string_view bytes);

/// Appends code point c (a valid one) as UTF-8.
inline void append_utf8(std::string& out, char32_t c) {
  std::uint8_t bytes[U8_MAX_LENGTH];
  std::size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
  out.append(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace modinv

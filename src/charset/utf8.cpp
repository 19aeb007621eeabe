/*
 * Tests whole texts: a word-wise scan for bytes past ASCII, which the UTF-8 check tries before
 * decoding code points.
 */
#include "charset/utf8.hpp"

#include <cstring>

namespace modinv {

bool is_ascii(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    // Copied, as p may not be aligned for a 64-bit read.
    std::memcpy(&word, p, sizeof word);
    if (word & high_bits) return false;
  }
  for (; p < end; ++p) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  }
  return true;
}

bool is_valid_utf8(std::string_view bytes) {
  if (is_ascii(bytes)) return true;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // The call itself moves p on by at least one byte, so the loop ends.
    if (next_code_point(p, end) == invalid_code_point) return false;
  }
  return true;
}

}  // namespace modinv

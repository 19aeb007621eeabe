#include "number/plain_decimal.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace modinv {

char* write_decimal(DoubleWord value, char* out) {
  char* const room_end = out + plain_decimal_room;
  const UnsignedDoubleWord magnitude = magnitude_of(value);
  if (value < 0) *out++ = '-';
  if (magnitude < chunk_limit)
    return std::to_chars(out, room_end, static_cast<std::uint64_t>(magnitude)).ptr;
  // The magnitude is below 2^127, so what lies above its low chunk fits a machine word. One
  // 128-bit division, a library call, gives both parts.
  const auto high = static_cast<std::uint64_t>(magnitude / chunk_limit);
  const auto low =
      static_cast<std::uint64_t>(magnitude - static_cast<UnsignedDoubleWord>(high) * chunk_limit);
  char* const low_start = std::to_chars(out, room_end, high).ptr;
  char* const low_end = std::to_chars(low_start, room_end, low).ptr;
  // The low part keeps its leading zeros: move its digits right and fill in front.
  const auto low_length = low_end - low_start;
  std::memmove(low_start + (chunk_digits - low_length), low_start,
               static_cast<std::size_t>(low_length));
  std::memset(low_start, '0', static_cast<std::size_t>(chunk_digits - low_length));
  return low_start + chunk_digits;
}

}  // namespace modinv

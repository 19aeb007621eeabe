#include "inverse/decimal.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace modinv {

char* write_decimal(WidestInt value, char* out) {
  constexpr std::uint64_t ten_to_19 = 10'000'000'000'000'000'000u;
  char* const room_end = out + 40;
  const UnsignedWidestInt size = size_of(value);
  if (value < 0) *out++ = '-';
  if (size < ten_to_19) return std::to_chars(out, room_end, static_cast<std::uint64_t>(size)).ptr;
  // The size is below 2^127, so what lies above its low 19 digits fits a machine word. One
  // 128-bit division, a library call, gives both parts.
  const auto high = static_cast<std::uint64_t>(size / ten_to_19);
  const auto low = static_cast<std::uint64_t>(size - static_cast<UnsignedWidestInt>(high) * ten_to_19);
  char* const low_start = std::to_chars(out, room_end, high).ptr;
  char* const low_end = std::to_chars(low_start, room_end, low).ptr;
  // The low part keeps its leading zeros: move its digits right and fill in front.
  const auto low_length = low_end - low_start;
  std::memmove(low_start + (19 - low_length), low_start, static_cast<std::size_t>(low_length));
  std::memset(low_start, '0', static_cast<std::size_t>(19 - low_length));
  return low_start + 19;
}

DoubleWord double_word(WidestInt value) {
  DoubleWord number{value, 0, {}};
  number.length = static_cast<std::uint8_t>(write_decimal(value, number.text.data()) - number.text.data());
  return number;
}

void Decimal::append_to(Message& out) const {
  if (const auto* word = std::get_if<WidestInt>(&value_)) {
    char digits[48];
    const char* const end = write_decimal(*word, digits);
    out += std::string_view(digits, static_cast<std::size_t>(end - digits));
    return;
  }
  if (const auto* plain = std::get_if<std::string_view>(&value_)) {
    out.append_digits(*plain);
    return;
  }
  out.append_integer(*std::get<const Integer*>(value_));
}

}  // namespace modinv

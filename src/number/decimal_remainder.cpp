#include "number/decimal_remainder.hpp"

#include "number/ascii_digits.hpp"
#include "number/widths.hpp"

namespace modinv {

std::uint64_t remainder_of_digits(std::string_view digits, std::uint64_t m) {
  const char* p = digits.data();
  std::size_t count = digits.size();
#if MODINV_HAS_DOUBLE_WORDS
  // Horner's rule over chunks of 19 digits: with the remainder below m < 10^18, r·10^19 + chunk
  // stays below 10^37, inside an unsigned double word.
  constexpr auto chunk = static_cast<std::size_t>(chunk_digits);
  const std::size_t first = count % chunk;
  UnsignedDoubleWord r = value_of_digits(p, first) % m;
  for (std::size_t at = first; at < count; at += chunk) {
    r = (r * chunk_limit + value_of_digits(p + at, chunk)) % m;
  }
  return static_cast<std::uint64_t>(r);
#else
  // A digit at a time: r·10 + 9 stays below 10^19, inside a machine word.
  std::uint64_t r = 0;
  for (; count > 0; ++p, --count) r = (r * 10 + static_cast<unsigned>(*p - '0')) % m;
  return r;
#endif
}

}  // namespace modinv

#include "number/decimal_remainder.hpp"

#include "number/ascii_digits.hpp"
#include "number/widths.hpp"

namespace modinv {

std::uint64_t remainder_of_digits(std::string_view digits, std::uint64_t m) {
  const char* p = digits.data();
  std::size_t count = digits.size();
#if MODINV_HAS_DOUBLE_WORDS
  // Horner's rule over chunks of 19 digits, reduced once for a group of 15 chunks rather than for
  // each: with m < 10^18 < 2^60, each chunk times its power of 10^19 mod m is below 2^124, so the
  // 15 of them and the remainder before them sum inside an unsigned double word, and one 128-bit
  // division, a library call, serves 285 digits. For a 2·10^7-digit a that division was 12 % of
  // modinv's time.
  constexpr auto chunk = static_cast<std::size_t>(chunk_digits);
  constexpr std::size_t group = 15;
  std::uint64_t powers[group + 1];  // 10^(19·i) mod m
  powers[0] = 1 % m;
  for (std::size_t i = 1; i <= group; ++i) {
    powers[i] = static_cast<std::uint64_t>(powers[i - 1] * UnsignedDoubleWord{chunk_limit} % m);
  }
  std::size_t at = count % chunk;
  auto r = value_of_digits(p, at) % m;
  for (; count - at >= chunk * group; at += chunk * group) {
    UnsignedDoubleWord sum = UnsignedDoubleWord{r} * powers[group];
    for (std::size_t i = 0; i < group; ++i) {
      sum += UnsignedDoubleWord{value_of_digits(p + at + chunk * i, chunk)} * powers[group - 1 - i];
    }
    r = static_cast<std::uint64_t>(sum % m);
  }
  for (; at < count; at += chunk) {
    r = static_cast<std::uint64_t>(
        (UnsignedDoubleWord{r} * chunk_limit + value_of_digits(p + at, chunk)) % m);
  }
  return r;
#else
  // A digit at a time: r·10 + 9 stays below 10^19, inside a machine word.
  std::uint64_t r = 0;
  for (; count > 0; ++p, --count) r = (r * 10 + static_cast<unsigned>(*p - '0')) % m;
  return r;
#endif
}

}  // namespace modinv

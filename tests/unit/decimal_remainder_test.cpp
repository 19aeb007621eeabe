// The remainder of a decimal text, taken from its digits, against GMP's on the converted value.
#include "number/decimal_remainder.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace modinv {
namespace {

TEST(DecimalRemainder, IsTheValueModuloMAtEveryLength) {
  // Lengths from none to past several groups of chunks, so that the first chunk, a whole group and
  // the chunks after the last group each take every size; all nines, the largest sums; moduli from
  // 1 to just below 10^18, powers of ten among them, where the chunks' powers are 0.
  std::mt19937_64 random(5);
  const std::uint64_t moduli[] = {1,
                                  2,
                                  7,
                                  97,
                                  10'000'000'000'000'000ull,
                                  1'000'000'007,
                                  999'999'999'999'999'989ull,
                                  999'999'999'999'999'999ull,
                                  (std::uint64_t{1} << 59) + 1};
  for (std::size_t length = 0; length <= 1'300; length += length < 320 ? 1 : 37) {
    std::string digits(length, '9');
    if (length % 4 != 0) {
      for (char& digit : digits) digit = static_cast<char>('0' + random() % 10);
    }
    const mpz_class value(length == 0 ? std::string("0") : digits, 10);
    for (const std::uint64_t m : moduli) {
      const mpz_class expected = value % mpz_class(std::to_string(m));
      ASSERT_EQ(remainder_of_digits(digits, m), std::stoull(expected.get_str()))
          << length << " digits mod " << m;
    }
  }
}

}  // namespace
}  // namespace modinv

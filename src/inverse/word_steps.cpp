// Why no row element can overflow for |a|, |n| ≤ M. The first step gives the row
// (−Q1, 1, a mod n) with |Q1| ≤ M. After it, the loop is the classical algorithm on |n| and
// |a mod n|, whose coefficient of a never exceeds |n| in size; since every row satisfies
// row[0]·n + row[1]·a = row[2] with |row[2]| ≤ |n|, also |row[0]| ≤ 1 + M. Every product Q·Y[i]
// equals X[i] − T[i], so it stays below 2·(M + 1) in size.
//  - Machine words: M < 10^18, and 2·(M + 1) < 2^63, so signed 64-bit arithmetic is exact.
//  - Double words: M < 10^38 < 2^127, so every row element fits a signed 128-bit word, but a
//    product Q·Y[i] may not. The coefficients are therefore computed in unsigned 128-bit
//    arithmetic, which wraps modulo 2^128: T[i] = X[i] − Q·Y[i] comes out exact because its true
//    value fits.
#include "inverse/word_steps.hpp"

#include <cstdint>

namespace modinv {
namespace {

/// One floor-quotient step on signed remainders, as the definition takes it.
template <class Int>
Int floor_step(Int& x, Int y) {
  Int Q = x / y;
  x %= y;
  if (x != 0 && (x ^ y) < 0) {  // the quotient was cut toward zero: move it down
    --Q;
    x += y;
  }
  return Q;
}

#if MODINV_HAS_DOUBLE_WORDS
/// x div y and x mod y for x > y > 0. Most quotients are small (1, 2 or 3 two times in three),
/// and a few subtractions cost less than a 128-bit division, which is a slow library call.
UnsignedDoubleWord divide_sizes(UnsignedDoubleWord x, UnsignedDoubleWord y,
                                UnsignedDoubleWord& remainder) {
  UnsignedDoubleWord Q = 1;
  remainder = x - y;
  while (remainder >= y && Q < 4) {
    remainder -= y;
    ++Q;
  }
  if (remainder >= y) {
    const UnsignedDoubleWord rest = remainder / y;
    Q += rest;
    remainder -= rest * y;
  }
  return Q;
}

#endif

}  // namespace

void run_steps_in_words(WordRow& X, WordRow& Y) {
  // The rows are held in locals so that they stay in registers.
  auto [x0, x1, x2] = X;
  auto [y0, y1, y2] = Y;
  while (y2 != 0 && y2 != 1) {
    std::int64_t T3 = x2;
    const std::int64_t Q = floor_step(T3, y2);
    const std::int64_t T1 = x0 - Q * y0;
    const std::int64_t T2 = x1 - Q * y1;
    x0 = y0, x1 = y1, x2 = y2;
    y0 = T1, y1 = T2, y2 = T3;
  }
  X = {x0, x1, x2};
  Y = {y0, y1, y2};
}

#if MODINV_HAS_DOUBLE_WORDS
void run_steps_in_double_words(DoubleWordRow& X, DoubleWordRow& Y) {
  if (Y[2] == 0 || Y[2] == 1) return;

  // The first step, on signed values.
  DoubleWord first_remainder = X[2];
  const DoubleWord first_Q = floor_step(first_remainder, Y[2]);
  const bool n_positive = Y[2] > 0;

  // From here every remainder has the sign of n (or is 0), so each floor quotient is the
  // quotient of the sizes, and the loop runs on sizes. A negative n never reaches 1.
  UnsignedDoubleWord x0 = static_cast<UnsignedDoubleWord>(Y[0]);
  UnsignedDoubleWord x1 = static_cast<UnsignedDoubleWord>(Y[1]);
  UnsignedDoubleWord x2 = size_of(Y[2]);
  UnsignedDoubleWord y0 =
      static_cast<UnsignedDoubleWord>(X[0]) - static_cast<UnsignedDoubleWord>(first_Q) * x0;
  UnsignedDoubleWord y1 =
      static_cast<UnsignedDoubleWord>(X[1]) - static_cast<UnsignedDoubleWord>(first_Q) * x1;
  UnsignedDoubleWord y2 = size_of(first_remainder);
  const auto stops = [n_positive](auto remainder) {
    return remainder == 0 || (remainder == 1 && n_positive);
  };
  while (!stops(y2) && (x2 >> 64) != 0) {
    UnsignedDoubleWord T3;
    const UnsignedDoubleWord Q = divide_sizes(x2, y2, T3);
    const UnsignedDoubleWord T1 = x0 - Q * y0;
    const UnsignedDoubleWord T2 = x1 - Q * y1;
    x0 = y0, x1 = y1, x2 = y2;
    y0 = T1, y1 = T2, y2 = T3;
  }
  if (!stops(y2)) {
    // Both remainders fit in 64 bits now, and so will all that follow: a 64-bit division is many
    // times faster than a 128-bit one, and a 64-bit quotient needs fewer multiplications.
    auto small_x2 = static_cast<std::uint64_t>(x2), small_y2 = static_cast<std::uint64_t>(y2);
    while (!stops(small_y2)) {
      const std::uint64_t Q = small_x2 / small_y2;
      const std::uint64_t T3 = small_x2 % small_y2;
      const UnsignedDoubleWord T1 = x0 - Q * y0;
      const UnsignedDoubleWord T2 = x1 - Q * y1;
      x0 = y0, x1 = y1, small_x2 = small_y2;
      y0 = T1, y1 = T2, small_y2 = T3;
    }
    x2 = small_x2, y2 = small_y2;
  }

  const DoubleWord sign = n_positive ? 1 : -1;
  X = {static_cast<DoubleWord>(x0), static_cast<DoubleWord>(x1),
       sign * static_cast<DoubleWord>(x2)};
  Y = {static_cast<DoubleWord>(y0), static_cast<DoubleWord>(y1),
       sign * static_cast<DoubleWord>(y2)};
}
#endif

}  // namespace modinv

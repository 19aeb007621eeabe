#include "inverse/word_steps.hpp"

#include <cstdint>

#if MODINV_HAS_DOUBLE_WORDS

namespace modinv {
namespace {

/// x div y and x mod y for x > y > 0. Most quotients are small (1, 2 or 3 two times in three),
/// and a few subtractions cost less than a 128-bit division, which is a slow library call.
UnsignedDoubleWord divide_magnitudes(UnsignedDoubleWord x, UnsignedDoubleWord y,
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

}  // namespace

void run_steps_in_double_words(DoubleWordRow& X, DoubleWordRow& Y) {
  if (Y[2] == 0 || Y[2] == 1) return;

  // The first step, on signed values.
  DoubleWord first_remainder = X[2];
  const DoubleWord first_Q = floor_step(first_remainder, Y[2]);
  const bool n_positive = Y[2] > 0;

  // From here every remainder has the sign of n (or is 0), so each floor quotient is the
  // quotient of the magnitudes, and the loop runs on magnitudes. A negative n never reaches 1.
  UnsignedDoubleWord x0 = static_cast<UnsignedDoubleWord>(Y[0]);
  UnsignedDoubleWord x1 = static_cast<UnsignedDoubleWord>(Y[1]);
  UnsignedDoubleWord x2 = magnitude_of(Y[2]);
  UnsignedDoubleWord y0 =
      static_cast<UnsignedDoubleWord>(X[0]) - static_cast<UnsignedDoubleWord>(first_Q) * x0;
  UnsignedDoubleWord y1 =
      static_cast<UnsignedDoubleWord>(X[1]) - static_cast<UnsignedDoubleWord>(first_Q) * x1;
  UnsignedDoubleWord y2 = magnitude_of(first_remainder);
  const auto stops = [n_positive](auto remainder) {
    return remainder == 0 || (remainder == 1 && n_positive);
  };
  while (!stops(y2) && (x2 >> 64) != 0) {
    UnsignedDoubleWord T3;
    const UnsignedDoubleWord Q = divide_magnitudes(x2, y2, T3);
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

}  // namespace modinv

#endif

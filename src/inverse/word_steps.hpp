// The step loop in integers of a fixed width, for entered values small enough that no row element
// can overflow.
//
// Why none can for |a|, |n| ≤ M. The first step gives the row (−Q1, 1, a mod n) with |Q1| ≤ M.
// After it, the loop is the classical algorithm on |n| and |a mod n|, whose coefficient of a
// never exceeds |n| in magnitude; since every row satisfies row[0]·n + row[1]·a = row[2] with
// |row[2]| ≤ |n|, also |row[0]| ≤ 1 + M. Every product Q·Y[i] equals X[i] − T[i], so it stays
// below 2·(M + 1) in magnitude.
//  - Machine words: M < 10^18, and 2·(M + 1) < 2^63, so signed 64-bit arithmetic is exact.
//  - Double words: M < 10^38 < 2^127, so every row element fits a signed 128-bit word, but a
//    product Q·Y[i] may not. The coefficients are therefore computed in unsigned 128-bit
//    arithmetic, which wraps modulo 2^128: T[i] = X[i] − Q·Y[i] comes out exact because its true
//    value fits.
#pragma once

#include "inverse/rows.hpp"

namespace modinv {

/// One floor-quotient step on signed remainders, as the definition takes it: x becomes x mod y,
/// and the quotient is returned.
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

/// Leaves X and Y as run_steps would, in the signed integers `Int` of a fixed width (a machine
/// word, or a type of its own with the operators of one). X and Y must start as (0, 1, a) and
/// (1, 0, n) with |a| and |n| at most an M for which 2·(M + 1) fits `Int`.
template <class Int>
void run_steps_in_fixed_width(BasicRow<Int>& X, BasicRow<Int>& Y) {
  // The rows are held in locals so that they stay in registers.
  auto [x0, x1, x2] = X;
  auto [y0, y1, y2] = Y;
  while (y2 != 0 && y2 != 1) {
    Int T3 = x2;
    const Int Q = floor_step(T3, y2);
    const Int T1 = x0 - Q * y0;
    const Int T2 = x1 - Q * y1;
    x0 = y0, x1 = y1, x2 = y2;
    y0 = T1, y1 = T2, y2 = T3;
  }
  X = {x0, x1, x2};
  Y = {y0, y1, y2};
}

#if MODINV_HAS_DOUBLE_WORDS
/// The same for X and Y starting as (0, 1, a) and (1, 0, n) with |a| and |n| below
/// double_word_limit, where a product of two row elements may not fit a double word.
void run_steps_in_double_words(DoubleWordRow& X, DoubleWordRow& Y);
#endif

}  // namespace modinv

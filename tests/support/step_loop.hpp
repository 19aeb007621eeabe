// The extended Euclidean algorithm one floor-quotient step at a time. This is the definition of the
// result: every faster route must leave the rows exactly as this loop does.
#pragma once

#include "inverse/rows.hpp"

#include <utility>

namespace modinv {

/// The largest integer not greater than x / y (y ≠ 0).
inline Integer floor_quotient(const Integer& x, const Integer& y) {
  Integer q;
  mpz_fdiv_q(q.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
  return q;
}

/// Steps X and Y until the remainder of Y is 0 or 1. The zero test comes first, so no step
/// divides by zero.
inline void run_steps(Row& X, Row& Y) {
  for (;;) {
    if (Y[2] == 0) return;
    if (Y[2] == 1) return;
    const Integer Q = floor_quotient(X[2], Y[2]);
    Integer T1 = X[0] - Q * Y[0];
    Integer T2 = X[1] - Q * Y[1];
    Integer T3 = X[2] - Q * Y[2];
    X = std::move(Y);
    Y = {std::move(T1), std::move(T2), std::move(T3)};
  }
}

}  // namespace modinv

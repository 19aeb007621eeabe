// The final rows of the step loop, reached through GMP's subquadratic mpz_gcdext.
#pragma once

#include "inverse/rows.hpp"

namespace modinv {

/// Leaves X and Y exactly as run_steps would, for any starting rows, in time subquadratic in the
/// size of their remainders.
void finish_by_gcdext(Row& X, Row& Y);

/// The same for the starting rows (0, 1, a) and (1, 0, n) with |n| ≥ 3, but for the elements 0,
/// the coefficients of n, which it leaves as they were: they follow from the others by the row
/// invariant, and finding them would take a second cofactor that the messages never show. One
/// mpz_gcdext asking for one cofactor, on a and n themselves.
void finish_from_start_by_gcdext(Row& X, Row& Y);

}  // namespace modinv

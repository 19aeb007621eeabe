// The final rows of the step loop, reached through GMP's subquadratic mpz_gcdext.
#pragma once

#include "inverse/rows.hpp"

namespace modinv {

/// Leaves X and Y exactly as run_steps would, for any starting rows, in time subquadratic in the
/// size of their remainders.
void finish_by_gcdext(Row& X, Row& Y);

}  // namespace modinv

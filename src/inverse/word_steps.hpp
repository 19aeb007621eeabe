// The step loop in registers, for entered values small enough that no row element can overflow.
#pragma once

#include "inverse/rows.hpp"

namespace modinv {

/// Leaves X and Y as run_steps would. X and Y must start as (0, 1, a) and (1, 0, n) with |a| and
/// |n| below word_limit.
void run_steps_in_words(WordRow& X, WordRow& Y);

#if MODINV_HAS_DOUBLE_WORDS
/// The same for X and Y starting as (0, 1, a) and (1, 0, n) with |a| and |n| below
/// double_word_limit.
void run_steps_in_double_words(DoubleWordRow& X, DoubleWordRow& Y);
#endif

}  // namespace modinv

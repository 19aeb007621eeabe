// Which route when. Entered values of at most word_digits digits run the step loop in machine
// words, and of at most double_word_digits digits in double words (word_steps.cpp): no library
// call can beat registers at that size. Once either value is larger, both go to GMP and the final
// rows are rebuilt from one subquadratic mpz_gcdext (finish_by_gcdext.cpp), which beats GMP's own
// step-by-step quotients at every size (bench/compute_bench). Every route leaves the rows exactly
// as step_loop.hpp's definition does, which the differential test checks.
#pragma once

#include "inverse/finish_by_gcdext.hpp"
#include "inverse/rows.hpp"
#include "inverse/word_steps.hpp"
#include "number/entered_integer.hpp"

#include <cstdint>
#include <variant>

namespace modinv {

/// Leaves the step loop's final rows in X and Y, by the route for their width.
inline void run_to_final_rows(Row& X, Row& Y) { finish_by_gcdext(X, Y); }

#if MODINV_HAS_DOUBLE_WORDS
/// The same in double words. X and Y must start as (0, 1, a) and (1, 0, n) with |a| and |n|
/// below double_word_limit.
inline void run_to_final_rows(DoubleWordRow& X, DoubleWordRow& Y) {
  run_steps_in_double_words(X, Y);
}
#endif

/// The same in any other fixed width: machine words, or a type of its own. X and Y must start as
/// (0, 1, a) and (1, 0, n) with |a| and |n| small enough for it (word_steps.hpp).
template <class Int>
void run_to_final_rows(BasicRow<Int>& X, BasicRow<Int>& Y) {
  run_steps_in_fixed_width(X, Y);
}

/// The starting rows (0, 1, a) and (1, 0, n) of Integers, for a and n of which at least one is
/// past double words. They are made afresh in storage kept from pair to pair, so that a pair
/// allocates nothing once the storage has grown to its size; storage that a huge pair grew is
/// given back when they go. Before that, the stack is mapped as deep as GMP goes with them
/// (process/stack_room.hpp). One at a time.
class StartingRows {
 public:
  StartingRows(EnteredInteger& a, EnteredInteger& n);
  ~StartingRows();
  StartingRows(const StartingRows&) = delete;
  StartingRows& operator=(const StartingRows&) = delete;

  Row& X;
  Row& Y;
};

/// Builds the starting rows (0, 1, a) and (1, 0, n) afresh in the narrowest width whose route
/// takes them, and calls `use(X, Y)` on them: a template, so that small pairs go without an
/// indirect call. The text of huge a and n is borrowed to make their values, and left as it was.
template <class UseRows>
void with_starting_rows(EnteredInteger& a, EnteredInteger& n, UseRows&& use) {
  const auto* small_a = std::get_if<SmallInteger>(&a);
  const auto* small_n = std::get_if<SmallInteger>(&n);
  if (small_a != nullptr && small_n != nullptr) {
#if MODINV_HAS_DOUBLE_WORDS
    const auto in_word = [](DoubleWord value) { return value < word_limit && value > -word_limit; };
    if (!in_word(small_a->value) || !in_word(small_n->value)) {
      DoubleWordRow X{0, 1, small_a->value};
      DoubleWordRow Y{1, 0, small_n->value};
      use(X, Y);
      return;
    }
#endif
    WordRow X{0, 1, static_cast<std::int64_t>(small_a->value)};
    WordRow Y{1, 0, static_cast<std::int64_t>(small_n->value)};
    use(X, Y);
    return;
  }
  const StartingRows rows(a, n);
  use(rows.X, rows.Y);
}

}  // namespace modinv

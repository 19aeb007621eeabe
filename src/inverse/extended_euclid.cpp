// Which route when. Entered values of at most word_digits digits run the step loop in machine
// words, and of at most double_word_digits digits in double words (word_steps.cpp): no library
// call can beat registers at that size. Once either value is larger, both go to GMP and the final
// rows are rebuilt from one subquadratic mpz_gcdext (finish_by_gcdext.cpp), which beats GMP's own
// step-by-step quotients at every size (bench/compute_bench). Every route leaves the rows exactly
// as step_loop.hpp's definition does, which the differential test checks.
#include "inverse/extended_euclid.hpp"

#include "inverse/finish_by_gcdext.hpp"
#include "inverse/result_messages.hpp"
#include "inverse/roomy_stack.hpp"
#include "inverse/word_steps.hpp"

#include <gmp.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace modinv {
namespace {

template <class Int>
void append_verdict(const BasicRow<Int>& X, const BasicRow<Int>& Y, ShownInteger a, ShownInteger n,
                    Message& message) {
  if (Y[2] == 0) {
    append_no_inverse_message(message, a, n, X[2]);
  } else {
    append_inverse_message(message, a, n, Y[2], Y[1]);
  }
}

ShownInteger shown(const EnteredInteger& number) { return ShownInteger(decimal_text(number)); }

}  // namespace

void Extended_Euclid(Row& X, Row& Y, ShownInteger a, ShownInteger n, Message& message) {
  // Past double words, the gcdext route beats the step loop at every size (bench/compute_bench).
  finish_by_gcdext(X, Y);
  append_verdict(X, Y, a, n, message);
}

void Extended_Euclid(WordRow& X, WordRow& Y, ShownInteger a, ShownInteger n, Message& message) {
  run_steps_in_words(X, Y);
  append_verdict(X, Y, a, n, message);
}

#if MODINV_HAS_DOUBLE_WORDS
void Extended_Euclid(DoubleWordRow& X, DoubleWordRow& Y, ShownInteger a, ShownInteger n,
                     Message& message) {
  run_steps_in_double_words(X, Y);
  append_verdict(X, Y, a, n, message);
}
#endif

void append_result(EnteredInteger& a, EnteredInteger& n, Message& message) {
  // The message repeats a and n as they were entered: writing the values out again would cost
  // more than the text, and for a huge value as much as the computation.
  const auto* small_a = std::get_if<SmallInteger>(&a);
  const auto* small_n = std::get_if<SmallInteger>(&n);
  if (small_a != nullptr && small_n != nullptr) {
#if MODINV_HAS_DOUBLE_WORDS
    const auto in_word = [](DoubleWord value) { return value < word_limit && value > -word_limit; };
    if (!in_word(small_a->value) || !in_word(small_n->value)) {
      DoubleWordRow X{0, 1, small_a->value};
      DoubleWordRow Y{1, 0, small_n->value};
      Extended_Euclid(X, Y, shown(a), shown(n), message);
      return;
    }
#endif
    WordRow X{0, 1, static_cast<std::int64_t>(small_a->value)};
    WordRow Y{1, 0, static_cast<std::int64_t>(small_n->value)};
    Extended_Euclid(X, Y, shown(a), shown(n), message);
    return;
  }
  const auto rows_and_message = [&] {
    Row X{0, 1, value_of(a)};
    Row Y{1, 0, value_of(n)};
    Extended_Euclid(X, Y, shown(a), shown(n), message);
  };
  // GMP's conversions and gcdext keep temporaries on the stack, the more the larger the numbers
  // (roomy_stack.hpp): where the stack's limit leaves too little room for this pair, it goes to
  // a thread with a stack of the size it needs. Under the usual 8 MiB limit no pair does, and
  // finding that out costs a few comparisons where a thread would cost some microseconds.
  const auto digits = [](const EnteredInteger& number) {
    const auto* big = std::get_if<LongIntegerText>(&number);
    return big == nullptr ? 0 : big->decimal.size();
  };
  // A limb holds at least GMP_NUMB_BITS·0.3 decimal digits (log10 2 = 0.30103...).
  const std::size_t limbs = std::max(digits(a), digits(n)) / (GMP_NUMB_BITS * 3 / 10) + 1;
  const std::size_t need = stack_need(limbs);
  if (stack_has_room_for(need)) {
    rows_and_message();
  } else {
    run_with_stack_of(need, rows_and_message);
  }
}

}  // namespace modinv

#include "inverse/final_rows.hpp"

#include "inverse/roomy_stack.hpp"

#include <gmp.h>

#include <algorithm>
#include <cstddef>

namespace modinv {

void with_room_for_rows_of(const EnteredInteger& a, const EnteredInteger& n,
                           const std::function<void()>& work) {
  // GMP's conversions and gcdext keep temporaries on the stack, the more the larger the numbers:
  // where the stack's limit leaves too little room for this pair, it goes to a thread with a
  // stack of the size it needs. Under the usual 8 MiB limit no pair does, and finding that out
  // costs a few comparisons where a thread would cost some microseconds.
  const auto digits = [](const EnteredInteger& number) {
    const auto* big = std::get_if<LongIntegerText>(&number);
    return big == nullptr ? 0 : big->decimal.size();
  };
  // A limb holds at least GMP_NUMB_BITS·0.3 decimal digits (log10 2 = 0.30103...).
  const std::size_t limbs = std::max(digits(a), digits(n)) / (GMP_NUMB_BITS * 3 / 10) + 1;
  const std::size_t need = stack_need(limbs);
  if (stack_has_room_for(need)) {
    work();
  } else {
    run_with_stack_of(need, work);
  }
}

}  // namespace modinv

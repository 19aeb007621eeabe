#include "inverse/final_rows.hpp"

#include "inverse/stack_need.hpp"
#include "process/stack_room.hpp"

#include <gmp.h>

#include <algorithm>
#include <cstddef>

namespace modinv {

void map_stack_for_rows_of(const EnteredInteger& a, const EnteredInteger& n) {
  const auto digits = [](const EnteredInteger& number) {
    const auto* big = std::get_if<LongIntegerText>(&number);
    return big == nullptr ? 0 : big->decimal.size();
  };
  // A limb holds at least GMP_NUMB_BITS·0.3 decimal digits (log10 2 = 0.30103...).
  const std::size_t limbs = std::max(digits(a), digits(n)) / (GMP_NUMB_BITS * 3 / 10) + 1;
  map_stack_below(stack_need(limbs));
}

}  // namespace modinv

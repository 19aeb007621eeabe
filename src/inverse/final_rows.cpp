#include "inverse/final_rows.hpp"

#include "inverse/stack_need.hpp"
#include "process/stack_room.hpp"

#include <gmp.h>

#include <algorithm>
#include <cstddef>

namespace modinv {
namespace {

struct KeptRows {
  Row X;
  Row Y;
};

KeptRows& kept_rows() {
  thread_local KeptRows rows;
  return rows;
}

/// The stack GMP goes down into while it makes and uses the rows of a and n.
void map_stack_for_rows_of(const EnteredInteger& a, const EnteredInteger& n) {
  const auto digits = [](const EnteredInteger& number) {
    const auto* big = std::get_if<LongIntegerText>(&number);
    return big == nullptr ? 0 : big->decimal.size();
  };
  // A limb holds at least GMP_NUMB_BITS·0.3 decimal digits (log10 2 = 0.30103...).
  const std::size_t limbs = std::max(digits(a), digits(n)) / (GMP_NUMB_BITS * 3 / 10) + 1;
  map_stack_below(stack_need(limbs));
}

}  // namespace

StartingRows::StartingRows(EnteredInteger& a, EnteredInteger& n)
    : X(kept_rows().X), Y(kept_rows().Y) {
  map_stack_for_rows_of(a, n);
  X[0] = 0;
  X[1] = 1;
  assign_value(X[2], a);
  Y[0] = 1;
  Y[1] = 0;
  assign_value(Y[2], n);
}

StartingRows::~StartingRows() {
  for (Row* row : {&X, &Y}) {
    for (Integer& element : *row) {
      if (static_cast<std::size_t>(element.get_mpz_t()->_mp_alloc) >= huge_limbs) {
        element = Integer();
      }
    }
  }
}

}  // namespace modinv

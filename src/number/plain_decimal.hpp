// Plain decimal text of values in machine or double words.
#pragma once

#include "number/widths.hpp"

#include <cstddef>
#include <limits>

namespace modinv {

/// Room for the plain decimal text of any DoubleWord: a sign and the digits of the largest sizes,
/// one more than the digits10 that every size fits in.
inline constexpr int plain_decimal_room = 1 + std::numeric_limits<DoubleWord>::digits10 + 1;

/// Writes `value` in plain decimal ("-" before a negative value, no leading zeros) at `out`,
/// which has room for plain_decimal_room characters, and returns the end.
char* write_decimal(DoubleWord value, char* out);

/// Room for the plain decimal text of any value of the integer type `Int`, which write_decimal
/// writes: a sign and the digits of the largest sizes. A type of its own says so by
/// specializing this.
template <class Int>
inline constexpr std::size_t decimal_room_of =
    1 + static_cast<std::size_t>(std::numeric_limits<Int>::digits10) + 1;

}  // namespace modinv

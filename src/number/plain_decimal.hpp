// Plain decimal text of values in machine or double words.
#pragma once

#include "number/widths.hpp"

namespace modinv {

/// Room for the plain decimal text of any WidestInt: a sign and 39 digits.
inline constexpr int plain_decimal_room = 40;

/// Writes `value` in plain decimal ("-" before a negative value, no leading zeros) at `out`,
/// which has room for plain_decimal_room characters, and returns the end.
char* write_decimal(WidestInt value, char* out);

}  // namespace modinv

// Converting one answer line to an integer.
#pragma once

#include "inverse/integer.hpp"

#include <optional>
#include <string_view>

namespace modinv {

/// Converts an answer (UTF-8, without its line break) to an integer, or nullopt when it is not
/// one. Accepted: white space at either end (ASCII and Unicode White_Space), an optional ASCII
/// "+" or "-", then decimal digits of any script (general category Nd) with single underscores
/// allowed between two digits. Nothing else, and no limit on the number of digits.
std::optional<Number> convert_answer(std::string_view text);

}  // namespace modinv

// The rows the extended Euclidean algorithm works on, in each width it runs in.
#pragma once

#include "number/widths.hpp"

#include <array>
#include <cstdint>

namespace modinv {

/// A row (coefficient of n, coefficient of a, remainder), kept so that
/// row[0] × n + row[1] × a = row[2].
template <class Int>
using BasicRow = std::array<Int, 3>;
using Row = BasicRow<Integer>;

/// A row in machine words, for entered values below `word_limit` in size.
using WordRow = BasicRow<std::int64_t>;

#if MODINV_HAS_DOUBLE_WORDS
/// A row in double words, for entered values below `double_word_limit` in size.
using DoubleWordRow = BasicRow<DoubleWord>;
#endif

}  // namespace modinv

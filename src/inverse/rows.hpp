// The rows the extended Euclidean algorithm works on, in each width it runs in.
#pragma once

#include "number/widths.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace modinv {

/// A row (coefficient of n, coefficient of a, remainder), kept so that
/// row[0] × n + row[1] × a = row[2].
template <class Int>
using BasicRow = std::array<Int, 3>;
using Row = BasicRow<Integer>;

/// Past this many limbs an integer is huge: memory at the peak matters more than a few linear
/// passes, and the storage it grew is given back once it is done with, not kept for the next pair.
inline constexpr std::size_t huge_limbs = 10'000;
/// Whether an integer of `limbs` is past huge_limbs: the one comparison with it.
constexpr bool is_huge_integer(std::size_t limbs) { return limbs > huge_limbs; }

/// A row in machine words, for entered values below `word_limit` in magnitude.
using WordRow = BasicRow<std::int64_t>;

#if MODINV_HAS_DOUBLE_WORDS
/// A row in double words, for entered values below `double_word_limit` in magnitude.
using DoubleWordRow = BasicRow<DoubleWord>;
#endif

}  // namespace modinv

// The numbers and rows the extended Euclidean algorithm works on.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <string>
#include <variant>

namespace modinv {

/// A signed integer with no size limit.
using Integer = mpz_class;

/// A row (coefficient of n, coefficient of a, remainder), kept so that
/// row[0] × n + row[1] × a = row[2].
template <class Int>
using BasicRow = std::array<Int, 3>;
using Row = BasicRow<Integer>;
/// A row in machine words, for entered values below `word_limit` in size.
using WordRow = BasicRow<std::int64_t>;

/// Entered values of at most this many digits are held in machine words; the bound in
/// extended_euclid.cpp shows that no row element can then overflow.
inline constexpr int word_digits = 18;
/// 10^word_digits: every value of at most word_digits digits is below it in size.
inline constexpr std::int64_t word_limit = [] {
  std::int64_t limit = 1;
  for (int i = 0; i < word_digits; ++i) limit *= 10;
  return limit;
}();

/// An entered integer past machine words: its value, and its plain decimal text as the answer
/// gave it ("-" for a negative value, the digits in ASCII, no leading zeros), so that a message
/// repeats it without converting the value back.
struct BigNumber {
  Integer value;
  std::string decimal;
};

/// An entered integer: a machine word when its size is below `word_limit`, otherwise unbounded.
using Number = std::variant<std::int64_t, BigNumber>;

}  // namespace modinv

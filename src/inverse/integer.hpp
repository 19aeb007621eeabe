// The numbers and rows the extended Euclidean algorithm works on.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace modinv {

/// A signed integer with no size limit.
using Integer = mpz_class;

/// A row (coefficient of n, coefficient of a, remainder), kept so that
/// row[0] × n + row[1] × a = row[2].
template <class Int>
using BasicRow = std::array<Int, 3>;
using Row = BasicRow<Integer>;
/// A signed 128-bit integer (a GCC extension, hence the marker that keeps -Wpedantic quiet).
__extension__ using Int128 = __int128;
/// A row in machine words, for entered values below `word_limit` in size.
using WordRow = BasicRow<std::int64_t>;
/// A row in double words, for entered values below `double_word_limit` in size.
using DoubleWordRow = BasicRow<Int128>;

/// Pairs of entered values of at most this many digits run in machine words; the bound in
/// word_steps.cpp shows that no row element can then overflow.
inline constexpr int word_digits = 18;
/// 10^word_digits: every value of at most word_digits digits is below it in size.
inline constexpr std::int64_t word_limit = [] {
  std::int64_t limit = 1;
  for (int i = 0; i < word_digits; ++i) limit *= 10;
  return limit;
}();

/// Entered values of at most this many digits are held in double words; word_steps.cpp shows
/// that the double-word route cannot overflow for them.
inline constexpr int double_word_digits = 38;
/// 10^double_word_digits.
inline constexpr Int128 double_word_limit = [] {
  Int128 limit = 1;
  for (int i = 0; i < double_word_digits; ++i) limit *= 10;
  return limit;
}();

/// The same value as an Integer.
inline Integer to_integer(Int128 value) {
  __extension__ using Unsigned = unsigned __int128;
  const Unsigned size = value < 0 ? -static_cast<Unsigned>(value) : static_cast<Unsigned>(value);
  Integer result = static_cast<unsigned long>(size >> 64);
  result <<= 64;
  result += static_cast<unsigned long>(size);
  return value < 0 ? Integer(-result) : result;
}

/// An entered integer past double words, as the plain decimal text the answer gave ("-" for a
/// negative value, the digits in ASCII, no leading zeros): a message repeats it without
/// converting a value back, and the value is made from it only when the computation needs it,
/// once the line it came in has been given back.
struct BigNumber {
  std::string decimal;
};

/// An entered integer of at most double_word_digits digits: its value, and its plain decimal text
/// as BigNumber's, which a message repeats rather than write the value out again.
struct DoubleWord {
  Int128 value;
  std::uint8_t length;
  std::array<char, 40> text;  // a sign and the digits: room for any 128-bit value

  std::string_view decimal() const { return {text.data(), length}; }
};

/// An entered integer: a double word when its size is below `double_word_limit`, otherwise
/// unbounded.
using Number = std::variant<DoubleWord, BigNumber>;

}  // namespace modinv

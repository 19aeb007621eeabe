// An integer as it was entered. Up to double_word_digits digits it is held as its value; past
// that, as the plain decimal text it was entered as, which is all a message needs of it and which
// becomes a value only when the computation asks, once the line it came in has been given back.
// Either way a message repeats the text rather than write the value out again.
//
// What every answer and every message goes through is inline (an integer of at most word_digits
// digits, and the text): the calls cost a million small pairs 5-8 % of their CPU time, measured
// side by side.
#pragma once

#include "number/ascii_digits.hpp"
#include "number/plain_decimal.hpp"
#include "number/widths.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace modinv {

/// An entered integer past double words, as plain decimal text ("-" for a negative value, the
/// digits in ASCII, no leading zeros).
struct LongIntegerText {
  std::string decimal;
};

/// An entered integer of at most double_word_digits digits: its value, and its plain decimal
/// text.
struct SmallInteger {
  DoubleWord value;
  std::uint8_t length;
  std::array<char, plain_decimal_room> text;

  std::string_view decimal() const { return {text.data(), length}; }
};

using EnteredInteger = std::variant<SmallInteger, LongIntegerText>;

/// The small integer `value`, with its text written from it.
SmallInteger small_integer(DoubleWord value);

/// The small integer of at most word_digits ASCII digits, leading zeros allowed.
inline SmallInteger word_of(std::string_view digits, bool negative) {
  const auto value = static_cast<std::int64_t>(value_of_digits(digits.data(), digits.size()));
  return small_integer(negative ? -value : value);
}

/// entered_integer for more than word_digits digits, leading zeros and all.
EnteredInteger entered_integer_past_word(std::string_view digits, bool negative);

/// The entered integer of `digits` (ASCII digits, possibly with leading zeros, possibly none)
/// with the sign given: a SmallInteger up to double_word_digits significant digits.
inline EnteredInteger entered_integer(std::string_view digits, bool negative) {
  if (digits.size() <= static_cast<std::size_t>(word_digits)) return word_of(digits, negative);
  return entered_integer_past_word(digits, negative);
}

/// The same, the text of a long number kept in the memory of `digits`, where a byte of room for
/// the sign should be reserved.
EnteredInteger entered_integer(std::string&& digits, bool negative);

/// The value of an entered integer. A long one's text is borrowed to make it, and left as it was.
Integer value_of(EnteredInteger& number);

/// Its plain decimal text.
inline std::string_view decimal_text(const EnteredInteger& number) {
  if (const auto* small = std::get_if<SmallInteger>(&number)) return small->decimal();
  return std::get<LongIntegerText>(number).decimal;
}

}  // namespace modinv

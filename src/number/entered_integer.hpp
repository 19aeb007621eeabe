// An integer as it was entered. Up to double_word_digits digits it is held as its value; past
// that, as the plain decimal text it was entered as, which is all a message needs of it and which
// becomes a value only when the computation asks, once the line it came in has been given back.
// Either way a message repeats the text rather than write the value out again.
#pragma once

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
  WidestInt value;
  std::uint8_t length;
  std::array<char, plain_decimal_room> text;

  std::string_view decimal() const { return {text.data(), length}; }
};

using EnteredInteger = std::variant<SmallInteger, LongIntegerText>;

/// The entered integer of `digits` (ASCII digits, possibly with leading zeros, possibly none)
/// with the sign given: a SmallInteger up to double_word_digits significant digits.
EnteredInteger entered_integer(std::string_view digits, bool negative);
/// The same, the text of a long number kept in the memory of `digits`, where a byte of room for
/// the sign should be reserved.
EnteredInteger entered_integer(std::string&& digits, bool negative);

/// The small integer `value`, with its text written from it.
SmallInteger small_integer(WidestInt value);

/// The value of an entered integer. A long one's text is borrowed to make it, and left as it was.
Integer value_of(EnteredInteger& number);

/// Its plain decimal text.
std::string_view decimal_text(const EnteredInteger& number);

}  // namespace modinv

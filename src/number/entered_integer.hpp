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

/// Sets `number` to the small integer `size` (at most word_limit − 1) of the `digits` it was
/// entered as (ASCII, leading zeros allowed), negative as given; its text the digits as entered
/// made plain (no leading zeros, no sign before zero): writing the value out again would cost a
/// million small pairs a tenth of their time.
inline void assign_word(SmallInteger& number, std::string_view digits, std::uint64_t size,
                        bool negative) {
  number.value = negative ? -static_cast<std::int64_t>(size) : static_cast<std::int64_t>(size);
  char* out = number.text.data();
  if (size == 0) {
    *out++ = '0';
  } else {
    if (negative) *out++ = '-';
    std::size_t first = 0;
    while (digits[first] == '0') ++first;
    for (; first < digits.size(); ++first) *out++ = digits[first];
  }
  number.length = static_cast<std::uint8_t>(out - number.text.data());
}

/// The SmallInteger that `number` holds, made one where it held a text; in place, as an answer
/// of a pair takes the place of the last one's.
inline SmallInteger& small_integer_in(EnteredInteger& number) {
  if (auto* small = std::get_if<SmallInteger>(&number)) return *small;
  return number.emplace<SmallInteger>();
}

/// The small integer of at most word_digits ASCII digits, leading zeros allowed.
inline SmallInteger word_of(std::string_view digits, bool negative) {
  SmallInteger number;
  assign_word(number, digits, value_of_digits(digits.data(), digits.size()), negative);
  return number;
}

/// assign_entered_integer for more than word_digits digits, leading zeros and all.
void assign_entered_integer_past_word(EnteredInteger& number, std::string_view digits,
                                      bool negative);

/// Sets `number` to the entered integer of `digits` (ASCII digits, possibly with leading zeros,
/// possibly none) with the sign given: a SmallInteger up to double_word_digits significant
/// digits, else its text, in the memory of the text `number` held before where that is enough.
inline void assign_entered_integer(EnteredInteger& number, std::string_view digits, bool negative) {
  if (digits.size() <= static_cast<std::size_t>(word_digits)) {
    assign_word(small_integer_in(number), digits, value_of_digits(digits.data(), digits.size()),
                negative);
  } else {
    assign_entered_integer_past_word(number, digits, negative);
  }
}

/// The same, as a new EnteredInteger.
inline EnteredInteger entered_integer(std::string_view digits, bool negative) {
  EnteredInteger number;
  assign_entered_integer(number, digits, negative);
  return number;
}

/// The same, the text of a long number kept in the memory of `digits`, where a byte of room for
/// the sign should be reserved.
EnteredInteger entered_integer(std::string&& digits, bool negative);

/// Sets `value` to the value of an entered integer, in the storage it has where that is enough. A
/// long one's text is borrowed to make it, and left as it was.
void assign_value(Integer& value, EnteredInteger& number);

/// Its plain decimal text.
inline std::string_view decimal_text(const EnteredInteger& number) {
  if (const auto* small = std::get_if<SmallInteger>(&number)) return small->decimal();
  return std::get<LongIntegerText>(number).decimal;
}

}  // namespace modinv

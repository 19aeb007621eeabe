// Plain decimal text of integers, however they are held: machine or double words, Integers, or
// the text they were entered as.
#pragma once

#include "inverse/integer.hpp"
#include "inverse/message.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace modinv {

/// Writes `value` in plain decimal at `out`, which has room for 40 characters, and returns the
/// end.
char* write_decimal(WidestInt value, char* out);

/// The double word `value`, with its text written from it.
DoubleWord double_word(WidestInt value);

/// An integer on its way into a message: a machine or double word, an Integer, or text that is plain
/// decimal already, written as plain decimal ("-" before a negative value, no plus sign, no
/// leading zeros, no grouping).
class Decimal {
 public:
  // Implicit on purpose: a message takes words and Integers alike.
  Decimal(WidestInt word) : value_(word) {}
  Decimal(const Integer& big) : value_(&big) {}
  /// `plain` must be plain decimal already.
  explicit Decimal(std::string_view plain) : value_(plain) {}

  void append_to(Message& out) const;

 private:
  std::variant<WidestInt, const Integer*, std::string_view> value_;
};

}  // namespace modinv

// Plain decimal text of integers, however they are held: machine or double words, Integers, or
// the text they were entered as.
#pragma once

#include "inverse/message.hpp"
#include "number/widths.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace modinv {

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

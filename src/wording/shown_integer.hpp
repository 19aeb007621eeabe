// An integer as a result message shows it, however it is held: a machine or double word, an
// Integer, or the text it was entered as.
#pragma once

#include "number/widths.hpp"
#include "wording/message.hpp"

#include <string_view>
#include <variant>

namespace modinv {

/// An integer on its way into a message, written as plain decimal ("-" before a negative value,
/// no plus sign, no leading zeros, no grouping).
class ShownInteger {
 public:
  // Implicit on purpose: a message takes words and Integers alike.
  ShownInteger(DoubleWord word) : value_(word) {}
  ShownInteger(const Integer& big) : value_(&big) {}
  /// `plain` must be plain decimal already.
  explicit ShownInteger(std::string_view plain) : value_(plain) {}

  void append_to(Message& out) const;

 private:
  std::variant<DoubleWord, const Integer*, std::string_view> value_;
};

}  // namespace modinv

// Plain decimal text of integers held either way.
#pragma once

#include "inverse/integer.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace modinv {

/// An integer on its way into a message: a machine word or an Integer, written as plain decimal
/// ("-" before a negative value, no plus sign, no leading zeros, no grouping).
class Decimal {
 public:
  // Implicit on purpose: a message takes words and Integers alike.
  Decimal(std::int64_t word) : value_(word) {}
  Decimal(const Integer& big) : value_(&big) {}

  void append_to(std::string& out) const;

 private:
  std::variant<std::int64_t, const Integer*> value_;
};

}  // namespace modinv

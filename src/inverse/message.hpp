// A result message, held as the pieces it is written in.
#pragma once

#include "inverse/integer.hpp"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace modinv {

/// The fixed texts and short numbers are gathered in one UTF-8 text; each long run of digits is
/// kept apart, where it already is (the text an answer was entered as) or converted once, so that
/// a message that repeats huge numbers is never copied whole.
class Message {
 public:
  /// Runs of digits at least this long are kept apart.
  static constexpr std::size_t long_digits = 1 << 12;

  Message& operator+=(std::string_view text) {
    text_ += text;
    return *this;
  }

  /// Appends plain decimal digits, which must stay valid as long as the message.
  void append_digits(std::string_view digits);

  /// Appends `value` in plain decimal.
  void append_integer(const Integer& value);

  /// The UTF-8 text without the long runs of digits.
  const std::string& text() const { return text_; }

  /// A long run of digits, and where in text() it stands.
  struct LongDigits {
    std::size_t at;
    std::string_view digits;
  };
  const std::vector<LongDigits>& long_digits_runs() const { return long_runs_; }

  /// Empties the message.
  void clear();

 private:
  std::string text_;
  std::vector<LongDigits> long_runs_;
  std::deque<std::string> converted_;  // long runs that were Integers
};

}  // namespace modinv

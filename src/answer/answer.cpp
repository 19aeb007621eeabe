#include "answer/answer.hpp"

#include "answer/utf8.hpp"

#include <unicode/uchar.h>

#include <cstdint>
#include <string>

namespace modinv {
namespace {

bool is_white_space(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return c != invalid_code_point && u_isUWhiteSpace(static_cast<UChar32>(c));
}

/// The value of a decimal digit of any script, or -1.
int digit_value(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') ? static_cast<int>(c - '0') : -1;
  if (c == invalid_code_point) return -1;
  const auto code_point = static_cast<UChar32>(c);
  if (u_charType(code_point) != U_DECIMAL_DIGIT_NUMBER) return -1;
  return u_charDigitValue(code_point);
}

/// Gathers the digits of a number: in a machine word while it is small, as ASCII text for
/// GMP once it is not. Leading zeros are dropped.
class DigitCollector {
 public:
  explicit DigitCollector(std::size_t text_size) : text_size_(text_size) {}

  void add(int digit) {
    if (digits_.empty()) {
      if (significant_ == 0 && digit == 0) return;
      if (significant_ < max_word_digits) {
        word_ = word_ * 10 + static_cast<std::uint64_t>(digit);
        ++significant_;
        return;
      }
      digits_.reserve(text_size_);
      digits_.append(std::to_string(word_));
    }
    digits_ += static_cast<char>('0' + digit);
  }

  Number finish(bool negative) {
    if (digits_.empty()) {
      const auto value = static_cast<std::int64_t>(word_);
      return negative ? -value : value;
    }
    Integer value(digits_, 10);
    if (negative) value = -value;
    return value;
  }

 private:
  // Every number of at most this many digits is below word_limit.
  static constexpr int max_word_digits = 18;
  std::size_t text_size_;
  std::uint64_t word_ = 0;
  int significant_ = 0;
  std::string digits_;
};

enum class Expecting { leading_space, first_digit, digit_or_end, digit_after_underscore, trailing_space };

/// The common answer, an optional sign and up to 18 ASCII digits and nothing else, read
/// without the general rules; nullopt for anything else, which the general rules then judge.
std::optional<std::int64_t> convert_plain_answer(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  if (p == end || end - p > 18) return std::nullopt;
  std::int64_t value = 0;
  for (; p < end; ++p) {
    const auto digit = static_cast<unsigned>(*p - '0');
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<Number> convert_answer(std::string_view text) {
  if (const auto plain = convert_plain_answer(text)) return *plain;
  DigitCollector digits(text.size());
  bool negative = false;
  auto state = Expecting::leading_space;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char32_t c = next_code_point(p, end);
    const int digit = digit_value(c);
    switch (state) {
      case Expecting::leading_space:
        if (is_white_space(c)) continue;
        if (c == '+' || c == '-') {
          negative = c == '-';
          state = Expecting::first_digit;
          continue;
        }
        [[fallthrough]];
      case Expecting::first_digit:
      case Expecting::digit_after_underscore:
        if (digit < 0) return std::nullopt;
        digits.add(digit);
        state = Expecting::digit_or_end;
        continue;
      case Expecting::digit_or_end:
        if (digit >= 0) {
          digits.add(digit);
        } else if (c == '_') {
          state = Expecting::digit_after_underscore;
        } else if (is_white_space(c)) {
          state = Expecting::trailing_space;
        } else {
          return std::nullopt;
        }
        continue;
      case Expecting::trailing_space:
        if (!is_white_space(c)) return std::nullopt;
        continue;
    }
  }
  if (state != Expecting::digit_or_end && state != Expecting::trailing_space) return std::nullopt;
  return digits.finish(negative);
}

}  // namespace modinv

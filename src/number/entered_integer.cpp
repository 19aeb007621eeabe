#include "number/entered_integer.hpp"

#include <algorithm>

#include <utility>

namespace modinv {
namespace {

/// Whether an integer of this many significant digits is held as a SmallInteger.
bool is_small(std::size_t significant_digits) {
  return significant_digits <= static_cast<std::size_t>(double_word_digits);
}

std::string_view without_leading_zeros(std::string_view digits) {
  std::size_t first = 0;
  while (first < digits.size() && digits[first] == '0') ++first;
  return digits.substr(first);
}

/// Sets `value` to the value of a long integer's text. GMP's own mpz_set_str would first copy
/// the digits as digit values; turning the text into digit values in place and back spares a
/// huge answer that copy.
void assign_value(Integer& value, LongIntegerText& number) {
  std::string& decimal = number.decimal;
  const bool negative = decimal[0] == '-';
  auto* const digits = reinterpret_cast<unsigned char*>(decimal.data()) + (negative ? 1 : 0);
  const std::size_t count = decimal.size() - (negative ? 1 : 0);
  for (std::size_t i = 0; i < count; ++i) digits[i] = static_cast<unsigned char>(digits[i] - '0');
  // Each decimal digit holds less than 3.33 bits (log2 10 = 3.3219...).
  const auto limbs = static_cast<mp_size_t>(count * 10 / 3 / GMP_NUMB_BITS + 2);
  mpz_ptr big = value.get_mpz_t();
  const mp_size_t size = mpn_set_str(mpz_limbs_write(big, limbs), digits, count, 10);
  mpz_limbs_finish(big, negative ? -size : size);
  for (std::size_t i = 0; i < count; ++i) digits[i] = static_cast<unsigned char>(digits[i] + '0');
}

/// The small integer of more than word_digits and at most double_word_digits ASCII digits, the
/// first not a zero.
SmallInteger double_word_of(std::string_view digits, bool negative) {
  // Two machine words of digits: all but the last chunk, then the last chunk.
  constexpr auto chunk = static_cast<std::size_t>(chunk_digits);
  const std::size_t split = digits.size() > chunk ? digits.size() - chunk : 0;
  const std::uint64_t high = value_of_digits(digits.data(), split);
  const std::uint64_t low = value_of_digits(digits.data() + split, digits.size() - split);
  const UnsignedDoubleWord size = static_cast<UnsignedDoubleWord>(high) * chunk_limit + low;
  const auto value = static_cast<DoubleWord>(size);
  SmallInteger number;
  number.value = negative ? -value : value;
  char* end = number.text.data();
  if (negative) *end++ = '-';
  end = std::copy(digits.begin(), digits.end(), end);
  number.length = static_cast<std::uint8_t>(end - number.text.data());
  return number;
}

}  // namespace

void assign_entered_integer_past_word(EnteredInteger& number, std::string_view digits,
                                      bool negative) {
  const std::string_view significant = without_leading_zeros(digits);
  if (significant.size() <= static_cast<std::size_t>(word_digits)) {
    number = word_of(significant, negative);
  } else if (is_small(significant.size())) {
    number = double_word_of(significant, negative);
  } else {
    auto* text = std::get_if<LongIntegerText>(&number);
    if (text == nullptr) text = &number.emplace<LongIntegerText>();
    text->decimal.clear();
    if (negative) text->decimal += '-';
    text->decimal += significant;
  }
}

EnteredInteger entered_integer(std::string&& digits, bool negative) {
  const std::string_view significant = without_leading_zeros(digits);
  if (is_small(significant.size())) return entered_integer(significant, negative);
  digits.erase(0, digits.size() - significant.size());
  if (negative) digits.insert(digits.begin(), '-');
  return LongIntegerText{std::move(digits)};
}

void assign_value(Integer& value, EnteredInteger& number) {
  if (const auto* small = std::get_if<SmallInteger>(&number)) {
    assign_double_word(value, small->value);
  } else {
    assign_value(value, std::get<LongIntegerText>(number));
  }
}

}  // namespace modinv

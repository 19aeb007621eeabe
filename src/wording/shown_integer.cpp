#include "wording/shown_integer.hpp"

#include "number/plain_decimal.hpp"

namespace modinv {

void ShownInteger::append_to(Message& out) const {
  if (const auto* word = std::get_if<DoubleWord>(&value_)) {
    char digits[plain_decimal_room];
    const char* const end = write_decimal(*word, digits);
    out += std::string_view(digits, static_cast<std::size_t>(end - digits));
    return;
  }
  if (const auto* plain = std::get_if<std::string_view>(&value_)) {
    out.append_digits(*plain);
    return;
  }
  out.append_integer(*std::get<const Integer*>(value_));
}

}  // namespace modinv

#include "inverse/decimal.hpp"

#include <charconv>
#include <cstring>

namespace modinv {

void Decimal::append_to(std::string& out) const {
  if (const auto* word = std::get_if<std::int64_t>(&value_)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, *word).ptr;
    out.append(digits, end);
    return;
  }
  if (const auto* plain = std::get_if<std::string_view>(&value_)) {
    out += *plain;
    return;
  }
  const mpz_srcptr big = std::get<const Integer*>(value_)->get_mpz_t();
  // mpz_sizeinbase may count one digit too many; the sign and the terminating NUL need room too.
  const std::size_t old_size = out.size();
  out.resize(old_size + mpz_sizeinbase(big, 10) + 2);
  mpz_get_str(out.data() + old_size, 10, big);
  out.resize(old_size + std::strlen(out.data() + old_size));
}

}  // namespace modinv

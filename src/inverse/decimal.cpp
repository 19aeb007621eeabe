#include "inverse/decimal.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace modinv {

void Decimal::append_to(std::string& out) const {
  if (const auto* word = std::get_if<std::int64_t>(&value_)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, *word).ptr;
    out.append(digits, end);
    return;
  }
  if (const auto* double_word = std::get_if<Int128>(&value_)) {
    __extension__ using Unsigned128 = unsigned __int128;
    constexpr std::uint64_t ten_to_19 = 10'000'000'000'000'000'000u;
    const Unsigned128 size = *double_word < 0 ? -static_cast<Unsigned128>(*double_word)
                                              : static_cast<Unsigned128>(*double_word);
    if (*double_word < 0) out += '-';
    // The size is below 2^127, so what lies above its low 19 digits fits a machine word.
    const auto high = static_cast<std::uint64_t>(size / ten_to_19);
    const auto low = static_cast<std::uint64_t>(size % ten_to_19);
    char digits[24];
    if (high != 0) {
      out.append(digits, std::to_chars(digits, digits + sizeof digits, high).ptr);
      const char* const low_end = std::to_chars(digits, digits + sizeof digits, low).ptr;
      out.append(static_cast<std::size_t>(19 - (low_end - digits)), '0');
      out.append(static_cast<const char*>(digits), low_end);
    } else {
      out.append(digits, std::to_chars(digits, digits + sizeof digits, low).ptr);
    }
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

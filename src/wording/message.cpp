#include "wording/message.hpp"

#include <cstdint>
#include <cstring>

namespace modinv {
namespace {

/// Appends `value` in decimal to `out`, its limbs copied into `limbs` to be taken apart.
/// mpz_get_str would do the same with a copy of its own, and then look up each digit's
/// character: adding '0' to eight digits at a time spares a 100-digit inverse a third of its
/// conversion.
void append_converted(const Integer& value, std::string& out, std::vector<mp_limb_t>& limbs) {
  const mpz_srcptr big = value.get_mpz_t();
  const std::size_t size = mpz_size(big);
  if (size == 0) {
    out += '0';
    return;
  }
  if (mpz_sgn(big) < 0) out += '-';
  limbs.assign(mpz_limbs_read(big), mpz_limbs_read(big) + size);
  // mpz_sizeinbase may count one digit too many.
  const std::size_t old_size = out.size();
  out.resize(old_size + mpz_sizeinbase(big, 10));
  auto* const digits = reinterpret_cast<unsigned char*>(out.data() + old_size);
  std::size_t count = mpn_get_str(digits, 10, limbs.data(), static_cast<mp_size_t>(size));
  std::size_t zeros = 0;
  while (digits[zeros] == 0) ++zeros;  // it may write leading zeros
  count -= zeros;
  std::memmove(digits, digits + zeros, count);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, digits + i, sizeof eight);
    eight += 0x3030303030303030u;
    std::memcpy(digits + i, &eight, sizeof eight);
  }
  for (; i < count; ++i) digits[i] = static_cast<unsigned char>(digits[i] + '0');
  out.resize(old_size + count);
}

}  // namespace

void Message::append_digits(std::string_view digits) {
  if (digits.size() < long_digits) {
    text_ += digits;
  } else {
    long_runs_.push_back({text_.size(), digits});
  }
}

void Message::append_integer(const Integer& value) {
  if (mpz_sizeinbase(value.get_mpz_t(), 10) < long_digits) {
    append_converted(value, text_, limbs_);
    return;
  }
  append_converted(value, converted_.emplace_back(), limbs_);
  long_runs_.push_back({text_.size(), converted_.back()});
}

std::vector<std::string_view> Message::pieces() const {
  std::vector<std::string_view> pieces;
  const std::string_view text = text_;
  std::size_t done = 0;
  for (const LongDigits& run : long_runs_) {
    pieces.push_back(text.substr(done, run.at - done));
    pieces.push_back(run.digits);
    done = run.at;
  }
  pieces.push_back(text.substr(done));
  return pieces;
}

void Message::clear() {
  text_.clear();
  if (long_runs_.empty()) return;
  long_runs_.clear();
  // The digits and limbs of huge numbers: given back at once.
  converted_.clear();
  limbs_ = std::vector<mp_limb_t>();
}

}  // namespace modinv

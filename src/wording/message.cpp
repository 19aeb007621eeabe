#include "wording/message.hpp"

#include <cstring>

namespace modinv {
namespace {

/// Appends `value` in decimal to `out`.
void append_converted(const Integer& value, std::string& out) {
  const mpz_srcptr big = value.get_mpz_t();
  // mpz_sizeinbase may count one digit too many; the sign and the terminating NUL need room too.
  const std::size_t old_size = out.size();
  out.resize(old_size + mpz_sizeinbase(big, 10) + 2);
  mpz_get_str(out.data() + old_size, 10, big);
  out.resize(old_size + std::strlen(out.data() + old_size));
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
    append_converted(value, text_);
    return;
  }
  append_converted(value, converted_.emplace_back());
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
  converted_.clear();  // the digits of huge numbers: given back at once
}

}  // namespace modinv

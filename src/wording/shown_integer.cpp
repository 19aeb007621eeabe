#include "wording/shown_integer.hpp"

namespace modinv {

void ShownInteger::append_to(Message& out) const {
  if (fixed_ != nullptr) {
    out.append_written(room_, [this](char* at) { return write_(fixed_, at); });
  } else if (big_ != nullptr) {
    out.append_integer(*big_);
  } else {
    out.append_digits(plain_);
  }
}

}  // namespace modinv

#include "inverse/messages.hpp"

#include "fill.hpp"

namespace modinv {

void append_no_inverse_message(Message& out, Decimal a, Decimal n, Decimal gcd) {
  fill(out, out.texts().no_inverse_message, a, n, gcd);
  out += out.texts().line_end;
}

void append_inverse_message(Message& out, Decimal a, Decimal n, Decimal gcd, Decimal inverse) {
  fill(out, out.texts().inverse_message, a, n, gcd, inverse);
  out += out.texts().line_end;
}

}  // namespace modinv

#include "inverse/messages.hpp"

#include "texts.hpp"

namespace modinv {
namespace {

void append_gcd_notation(std::string& out, Decimal a, Decimal n, Decimal gcd) {
  a.append_to(out);
  out += texts::between_operands;
  n.append_to(out);
  out += texts::before_gcd;
  gcd.append_to(out);
}

}  // namespace

void append_no_inverse_message(std::string& out, Decimal a, Decimal n, Decimal gcd) {
  out += texts::no_inverse_head;
  append_gcd_notation(out, a, n, gcd);
  out += texts::line_end;
}

void append_inverse_message(std::string& out, Decimal a, Decimal n, Decimal gcd, Decimal inverse) {
  out += texts::inverse_head;
  append_gcd_notation(out, a, n, gcd);
  out += texts::before_inverse;
  inverse.append_to(out);
  out += texts::line_end;
}

}  // namespace modinv

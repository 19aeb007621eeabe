#include "wording/result_messages.hpp"

#include "texts/fill.hpp"
#include "texts/texts.hpp"

namespace modinv {

void append_no_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd) {
  fill(out, out.texts().cut(texts::key::no_inverse_message), a, n, gcd);
  out += out.texts().whole(texts::key::line_end);
}

void append_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd,
                            ShownInteger inverse) {
  fill(out, out.texts().cut(texts::key::inverse_message), a, n, gcd, inverse);
  out += out.texts().whole(texts::key::line_end);
}

}  // namespace modinv

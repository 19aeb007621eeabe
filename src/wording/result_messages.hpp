// The two result messages: their fixed texts, from the table the message is worded from, filled
// with the integers.
#pragma once

#include "texts/fill.hpp"
#include "texts/texts.hpp"
#include "wording/message.hpp"
#include "wording/shown_integer.hpp"

namespace modinv {

/// Appends "无逆元，gcd(a, n) = gcd" and a line break.
inline void append_no_inverse_message(Message& out, const ShownInteger& a, const ShownInteger& n,
                                      const ShownInteger& gcd) {
  fill(out, out.texts().cut(texts::key::no_inverse_message), a, n, gcd);
  out += out.texts().whole(texts::key::line_end);
}

/// Appends "gcd(a, n) = gcd \n a的逆元：inverse" and a line break: two lines.
inline void append_inverse_message(Message& out, const ShownInteger& a, const ShownInteger& n,
                                   const ShownInteger& gcd, const ShownInteger& inverse) {
  fill(out, out.texts().cut(texts::key::inverse_message), a, n, gcd, inverse);
  out += out.texts().whole(texts::key::line_end);
}

}  // namespace modinv

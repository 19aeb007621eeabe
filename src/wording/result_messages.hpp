// The two result messages: their fixed texts, from the table the message is worded from, filled
// with the integers.
#pragma once

#include "wording/message.hpp"
#include "wording/shown_integer.hpp"

namespace modinv {

/// Appends "无逆元，gcd(a, n) = gcd" and a line break.
void append_no_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd);

/// Appends "gcd(a, n) = gcd \n a的逆元：inverse" and a line break: two lines.
void append_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd,
                            ShownInteger inverse);

}  // namespace modinv

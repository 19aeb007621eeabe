// The two result messages: their fixed texts, the program's own or as converted for the console,
// filled with the integers.
#pragma once

#include "inverse/message.hpp"
#include "inverse/shown_integer.hpp"

namespace modinv {

/// Appends "无逆元，gcd(a, n) = gcd" and a line break.
void append_no_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd);

/// Appends "gcd(a, n) = gcd \n a的逆元：inverse" and a line break: two lines.
void append_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd,
                            ShownInteger inverse);

}  // namespace modinv

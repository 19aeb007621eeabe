#include "result/extended_euclid.hpp"

namespace modinv {

void append_result(EnteredInteger& a, EnteredInteger& n, Message& message) {
  // The message repeats a and n as they were entered: writing the values out again would cost
  // more than the text, and for a huge value as much as the computation.
  with_starting_rows(a, n, [&](auto& X, auto& Y) {
    Extended_Euclid(X, Y, ShownInteger(decimal_text(a)), ShownInteger(decimal_text(n)), message);
  });
}

}  // namespace modinv

#include "inverse/result_messages.hpp"

#include "texts/fill.hpp"
#include "texts/texts.hpp"

namespace modinv {

// The program's own texts are constants, which the filling is quickest with.

void append_no_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd) {
  if (const ConvertedTexts* converted = out.converted_texts()) {
    fill(out, converted->no_inverse_message, a, n, gcd);
    out += converted->line_end;
    return;
  }
  fill(out, texts::no_inverse_message, a, n, gcd);
  out += texts::line_end;
}

void append_inverse_message(Message& out, ShownInteger a, ShownInteger n, ShownInteger gcd,
                            ShownInteger inverse) {
  if (const ConvertedTexts* converted = out.converted_texts()) {
    fill(out, converted->inverse_message, a, n, gcd, inverse);
    out += converted->line_end;
    return;
  }
  fill(out, texts::inverse_message, a, n, gcd, inverse);
  out += texts::line_end;
}

}  // namespace modinv

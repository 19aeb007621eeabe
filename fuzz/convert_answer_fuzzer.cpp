// Any decoded answer: an accepted one has the value of the text a message repeats for it, and
// written back as that plain decimal converts to the same; a rejected one stays rejected with
// blanks added around it.
#include "answer/answer.hpp"
#include "charset/utf8.hpp"
#include "fuzz_check.hpp"

#include <cstdint>
#include <string>

namespace {

/// The plain decimal a message repeats for `number`, checked against the value the computation
/// takes of it.
std::string plain_decimal(modinv::EnteredInteger& number) {
  const std::string decimal(modinv::decimal_text(number));
  modinv::Integer value;
  modinv::assign_value(value, number);
  FUZZ_CHECK(value.get_str() == decimal);
  return decimal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!modinv::is_valid_utf8(text)) return 0;  // answers reach the conversion decoded
  auto number = modinv::convert_answer(text);
  auto padded = modinv::convert_answer("\u3000 " + text + "\t");
  FUZZ_CHECK(number.has_value() == padded.has_value());
  if (!number) return 0;
  const std::string decimal = plain_decimal(*number);
  FUZZ_CHECK(plain_decimal(*padded) == decimal);
  auto again = modinv::convert_answer(decimal);
  FUZZ_CHECK(again.has_value() && plain_decimal(*again) == decimal);
  return 0;
}

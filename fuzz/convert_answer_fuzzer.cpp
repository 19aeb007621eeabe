// Any decoded answer: an accepted one, written back as plain decimal, converts to the same value,
// and a rejected one stays rejected with blanks added around it.
#include "answer/answer.hpp"
#include "answer/utf8.hpp"
#include "fuzz_check.hpp"

#include <cstdint>
#include <string>

namespace {

std::string plain_decimal(const modinv::EnteredInteger& number) {
  if (const auto* small = std::get_if<modinv::SmallInteger>(&number)) {
    // The text a message repeats is the value.
    FUZZ_CHECK(small->decimal() == modinv::to_integer(small->value).get_str());
    return std::string(small->decimal());
  }
  return std::get<modinv::LongIntegerText>(number).decimal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!modinv::is_valid_utf8(text)) return 0;  // answers reach the conversion decoded
  const auto number = modinv::convert_answer(text);
  const auto padded = modinv::convert_answer("\u3000 " + text + "\t");
  FUZZ_CHECK(number.has_value() == padded.has_value());
  if (!number) return 0;
  const std::string decimal = plain_decimal(*number);
  FUZZ_CHECK(plain_decimal(*padded) == decimal);
  const auto again = modinv::convert_answer(decimal);
  FUZZ_CHECK(again.has_value() && plain_decimal(*again) == decimal);
  // Small values are double words, and only they.
  FUZZ_CHECK(std::holds_alternative<modinv::SmallInteger>(*number) ==
             (decimal.size() - (decimal[0] == '-') <= modinv::double_word_digits));
  return 0;
}

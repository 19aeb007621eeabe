// Raw bytes in UTF-8 and in GB18030: whatever decodes is well-formed UTF-8 that encodes back
// and decodes to itself again.
#include "charset/charset.hpp"
#include "charset/utf8.hpp"
#include "fuzz_check.hpp"

#include <cstdint>
#include <string>

namespace {

void check_charset(modinv::Charset& charset, std::string_view bytes) {
  std::string scratch;
  const auto decoded = charset.decode(bytes, scratch);
  if (!decoded) return;
  const std::string text(*decoded);
  FUZZ_CHECK(modinv::is_valid_utf8(text));
  std::string encode_scratch;
  const std::string encoded(charset.encode(text, encode_scratch));
  std::string again_scratch;
  const auto again = charset.decode(encoded, again_scratch);
  FUZZ_CHECK(again.has_value() && *again == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static modinv::Charset utf8 = modinv::Charset::utf8();
  static modinv::Charset gb18030 = *modinv::Charset::named("GB18030");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_charset(utf8, bytes);
  check_charset(gb18030, bytes);
  std::string scratch;
  FUZZ_CHECK(utf8.decode(bytes, scratch).has_value() == modinv::is_valid_utf8(bytes));
  return 0;
}

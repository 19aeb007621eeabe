// The report on a refused answer, for any text: one line, never longer than its bound, with no
// control character and no character that shows nothing, whatever the answer held.
#include "charset/utf8.hpp"
#include "fuzz_check.hpp"
#include "wording/reports.hpp"

#include <unicode/uchar.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!modinv::is_valid_utf8(text)) return 0;  // answers are decoded before they are judged
  for (const bool whole : {true, false}) {
    const std::string report = modinv::not_an_integer_report(12, "UTF-8", text, whole);
    // Head and tail of at most 56 characters, each escaped in at most 10 bytes, and the words.
    FUZZ_CHECK(report.size() < 1200);
    FUZZ_CHECK(report.find('\n') == report.size() - 1);
    const char* p = report.data();
    const char* const end = p + report.size() - 1;
    while (p < end) {
      const auto c = static_cast<UChar32>(modinv::next_code_point(p, end));
      FUZZ_CHECK(u_isprint(c) && !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT));
    }
  }
  return 0;
}

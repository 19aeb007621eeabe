// Whole sessions in GB18030, where answers arrive and results leave re-encoded; see
// session_check.hpp for what is checked.
#include "session_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // the step loop checks every answer; keep each run short
  static modinv::Charset charset = *modinv::Charset::named("GB18030");
  session_fuzzing::check_session(charset, data, size);
  return 0;
}

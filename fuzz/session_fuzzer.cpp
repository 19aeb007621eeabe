// Whole sessions in UTF-8; see session_check.hpp for what is checked.
#include "session_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // the step loop checks every answer; keep each run short
  static modinv::Charset charset = modinv::Charset::utf8();
  session_fuzzing::check_session(charset, data, size);
  return 0;
}

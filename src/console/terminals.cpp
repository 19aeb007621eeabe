#include "console/terminals.hpp"

#include <unistd.h>

namespace modinv {

Terminals detect_terminals() {
  return {isatty(STDIN_FILENO) != 0, isatty(STDOUT_FILENO) != 0, isatty(STDERR_FILENO) != 0};
}

std::size_t terminal_line_limit() {
#if defined(__linux__)
  // Its buffer of 4096 bytes less the line end, whatever MAX_CANON (255) claims.
  return 4095;
#else
  // The BSDs and macOS keep MAX_CANON bytes, the line end among them.
  const long max_canon = fpathconf(STDIN_FILENO, _PC_MAX_CANON);
  return max_canon > 1 ? static_cast<std::size_t>(max_canon - 1) : 1023;
#endif
}

}  // namespace modinv

#include "console/terminals.hpp"

#include <unistd.h>

namespace modinv {

Terminals detect_terminals() {
  return {isatty(STDIN_FILENO) != 0, isatty(STDOUT_FILENO) != 0, isatty(STDERR_FILENO) != 0};
}

}  // namespace modinv

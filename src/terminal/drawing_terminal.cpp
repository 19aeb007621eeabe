#include "terminal/drawing_terminal.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace modinv {
namespace {

/// `path` opened for writing at a descriptor above the standard streams: with standard output or
/// error closed, it would otherwise take their place and receive what is written to them.
int open_for_writing_above_standard_streams(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

}  // namespace

int open_drawing_terminal() {
  if (isatty(STDERR_FILENO)) return fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const char* const name = ttyname(STDIN_FILENO);
  return name == nullptr ? -1 : open_for_writing_above_standard_streams(name);
}

}  // namespace modinv

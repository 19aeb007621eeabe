// Preloaded into modinv by the end-to-end tests (LD_PRELOAD): the write to standard output that
// MODINV_TEST_SIGNAL_AT_WRITE counts to (from 1) writes the first half of its bytes, and then the
// signal numbered MODINV_TEST_SIGNAL comes, as it would in the middle of a long output: a moment
// that no timing from outside hits reliably.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

long from_environment(const char* name) {
  const char* const value = std::getenv(name);
  return value == nullptr ? 0 : std::strtol(value, nullptr, 10);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  static const auto real_write = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  static const long signalled_write = from_environment("MODINV_TEST_SIGNAL_AT_WRITE");
  static long writes = 0;
  if (fd != STDOUT_FILENO || ++writes != signalled_write) return real_write(fd, bytes, count);
  const ssize_t written = real_write(fd, bytes, count / 2);
  raise(static_cast<int>(from_environment("MODINV_TEST_SIGNAL")));
  return written;
}

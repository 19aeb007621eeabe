// Preloaded into modinv by the end-to-end tests (LD_PRELOAD): the write to standard output that
// MODINV_TEST_SIGNAL_AT_WRITE counts to (from 1) writes the first half of its bytes, and then the
// signal numbered MODINV_TEST_SIGNAL comes, as it would in the middle of a long output: a moment
// that no timing from outside hits reliably.
#include <dlfcn.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdlib>

namespace {

using WritevFunction = ssize_t (*)(int, const iovec*, int);

long from_environment(const char* name) {
  const char* const value = std::getenv(name);
  return value == nullptr ? 0 : std::strtol(value, nullptr, 10);
}

}  // namespace

extern "C" ssize_t writev(int fd, const iovec* parts, int count) {
  static const auto real_writev = reinterpret_cast<WritevFunction>(dlsym(RTLD_NEXT, "writev"));
  static const long signalled_write = from_environment("MODINV_TEST_SIGNAL_AT_WRITE");
  static long writes = 0;
  if (fd != STDOUT_FILENO || ++writes != signalled_write) return real_writev(fd, parts, count);
  // The first half of the bytes, through as many of the parts as that takes.
  std::size_t total = 0;
  for (int i = 0; i < count; ++i) total += parts[i].iov_len;
  std::size_t half = total / 2;
  int taken = 0;
  iovec first_half[IOV_MAX];
  for (; taken < count && half > 0; ++taken) {
    first_half[taken] = parts[taken];
    if (first_half[taken].iov_len > half) first_half[taken].iov_len = half;
    half -= first_half[taken].iov_len;
  }
  const ssize_t written = real_writev(fd, first_half, taken);
  raise(static_cast<int>(from_environment("MODINV_TEST_SIGNAL")));
  return written;
}

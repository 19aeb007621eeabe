#include "console/byte_streams.hpp"

#include "console/error_report.hpp"
#include "console/session_end.hpp"

#include <cerrno>
#include <unistd.h>

namespace modinv {

std::size_t FdSource::read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw SessionEnd{read_error_report(errno)};
  }
}

void FdSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno == EPIPE) {
      // Whoever reads our output has gone; there is nobody left to tell.
      throw SessionEnd{};
    } else if (errno != EINTR) {
      throw SessionEnd{write_error_report(errno)};
    }
  }
}

void BufferedOutput::append(std::string_view bytes) {
  if (pending_.size() + bytes.size() > block_size) {
    flush();
    if (bytes.size() > block_size) {
      sink_.write(bytes);
      return;
    }
  }
  pending_ += bytes;
}

void BufferedOutput::flush() {
  if (pending_.empty()) return;
  try {
    sink_.write(pending_);
  } catch (const SessionEnd&) {
    // Dropped, so that the flush at the session's end does not try the failed write again.
    pending_.clear();
    throw;
  }
  pending_.clear();
}

}  // namespace modinv

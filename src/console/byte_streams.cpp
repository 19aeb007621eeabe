#include "console/byte_streams.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace modinv {

namespace {

/// Waits until `fd` is ready for `events`, with `mask` (when given) as the signal mask for the
/// wait alone.
int wait_until_ready(int fd, short events, const sigset_t* mask) {
#if MODINV_HAVE_PPOLL
  pollfd ready{fd, events, 0};
  return ppoll(&ready, 1, nullptr, mask);
#else
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(fd, &ready);
  fd_set* const readable = (events & POLLIN) != 0 ? &ready : nullptr;
  fd_set* const writable = (events & POLLOUT) != 0 ? &ready : nullptr;
  return pselect(fd + 1, readable, writable, nullptr, nullptr, mask);
#endif
}

/// The same, through any signal that comes meanwhile.
void wait_through_signals(int fd, short events) {
  while (wait_until_ready(fd, events, nullptr) < 0 && errno == EINTR) {
  }
}

/// How many bytes a file-size limit still lets into `fd`; SIZE_MAX when no limit applies.
std::size_t room_under_file_limit(int fd) {
  rlimit limit{};
  struct stat status {};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
      fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return SIZE_MAX;
  }
  const off_t at = (fcntl(fd, F_GETFL) & O_APPEND) != 0 ? status.st_size : lseek(fd, 0, SEEK_CUR);
  if (at < 0) return SIZE_MAX;
  const auto used = static_cast<rlim_t>(at);
  return used >= limit.rlim_cur ? 0 : static_cast<std::size_t>(limit.rlim_cur - used);
}

/// How many of the first `room` bytes of `pieces` make whole lines.
std::size_t whole_lines_within(std::span<const std::string_view> pieces, std::size_t room) {
  std::size_t whole = 0;
  std::size_t offset = 0;
  for (const std::string_view piece : pieces) {
    if (offset >= room) break;
    const std::size_t line_end = piece.substr(0, room - offset).rfind('\n');
    if (line_end != std::string_view::npos) whole = offset + line_end + 1;
    offset += piece.size();
  }
  return whole;
}

bool would_block(int error_number) { return error_number == EAGAIN || error_number == EWOULDBLOCK; }

/// The failure of a read or write of `fd` with `error_number`.
StreamFailure failure_of(StandardStream stream, int fd, int error_number) {
  return StreamFailure(stream, error_number, error_number == EBADF && fcntl(fd, F_GETFL) != -1);
}

}  // namespace

bool output_feeds_input(int input_fd, int output_fd) {
  struct stat input {};
  struct stat output {};
  return fstat(input_fd, &input) == 0 && fstat(output_fd, &output) == 0 &&
         (S_ISREG(input.st_mode) || S_ISFIFO(input.st_mode)) && input.st_dev == output.st_dev &&
         input.st_ino == output.st_ino;
}

ssize_t read_when_ready(int fd, char* buffer, std::size_t capacity,
                        const sigset_t* mask_while_waiting) {
  // The signals the mask lets through are taken only while waiting, so then the wait comes
  // first: a read that blocked would hold them off.
  if (mask_while_waiting != nullptr && wait_until_ready(fd, POLLIN, mask_while_waiting) < 0) {
    return -1;
  }
  for (;;) {
    const ssize_t got = ::read(fd, buffer, capacity);
    if (got >= 0 || !would_block(errno)) return got;
    if (wait_until_ready(fd, POLLIN, mask_while_waiting) < 0) return -1;
  }
}

std::size_t FdSource::read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = read_when_ready(fd_, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw failure_of(StandardStream::input, fd_, errno);
  }
}

FdSink::FdSink(int fd, StandardStream stream) : fd_(fd), stream_(stream) {
  struct stat status {};
  regular_file_ = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  appending_ = (fcntl(fd, F_GETFL) & O_APPEND) != 0;
}

void FdSink::write(std::span<const std::string_view> pieces) {
  // Past a file-size limit the kernel would cut the output anywhere, even inside a character:
  // write the whole lines that fit, then report the limit.
  std::size_t total = 0;
  for (const std::string_view piece : pieces) total += piece.size();
  bool over_limit = false;
  if (const std::size_t room = room_under_file_limit(fd_); total > room) {
    total = whole_lines_within(pieces, room);
    over_limit = true;
  }
  // Only what this write adds may be cut again: what the file held before is not ours, or was
  // whole when it was written (another stream may share the file).
  off_t kept = next_write_offset();
  for (const std::string_view bytes : pieces) {
    const std::string_view part = bytes.substr(0, total);
    total -= part.size();
    write_all(part, kept);
  }
  if (over_limit) throw StreamFailure(stream_, EFBIG);
}

off_t FdSink::next_write_offset() const {
  if (!regular_file_) return -1;
  struct stat status {};
  if (appending_) return fstat(fd_, &status) == 0 ? status.st_size : -1;
  return lseek(fd_, 0, SEEK_CUR);
}

void FdSink::write_all(std::string_view bytes, off_t& kept) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      const std::string_view done = bytes.substr(0, static_cast<std::size_t>(written));
      bytes.remove_prefix(done.size());
      const std::size_t last_line_end = done.rfind('\n');
      if (kept >= 0 && last_line_end != std::string_view::npos) {
        const off_t at = lseek(fd_, 0, SEEK_CUR);
        kept = at < 0 ? -1 : at - static_cast<off_t>(done.size() - last_line_end - 1);
      }
    } else if (would_block(errno)) {
      wait_through_signals(fd_, POLLOUT);
    } else if (errno != EINTR) {
      const int error_number = errno;
      struct stat status {};
      if (kept >= 0 && fstat(fd_, &status) == 0 && status.st_size > kept &&
          ftruncate(fd_, kept) == 0) {
        lseek(fd_, kept, SEEK_SET);
      }
      throw failure_of(stream_, fd_, error_number);
    }
  }
}

void BufferedOutput::append(std::string_view bytes) {
  if (pending_.size() + bytes.size() > io_block_size) {
    flush();
    if (bytes.size() > io_block_size) {
      sink_.write(bytes);
      return;
    }
  }
  pending_ += bytes;
}

void BufferedOutput::append(std::span<const std::string_view> pieces) {
  std::size_t total = pending_.size();
  for (const std::string_view piece : pieces) total += piece.size();
  if (total <= io_block_size) {
    for (const std::string_view piece : pieces) pending_ += piece;
    return;
  }
  // One write of everything, so that a file-size limit still cuts only between lines.
  hand_on(pieces);
}

void BufferedOutput::flush() {
  if (!pending_.empty()) hand_on({});
}

void BufferedOutput::hand_on(std::span<const std::string_view> after) {
  std::vector<std::string_view> all;
  if (!pending_.empty()) all.push_back(pending_);
  all.insert(all.end(), after.begin(), after.end());
  try {
    sink_.write(all);
  } catch (const StreamFailure&) {
    // Dropped, so that the flush at the session's end does not try the failed write again.
    pending_.clear();
    throw;
  }
  pending_.clear();
}

}  // namespace modinv

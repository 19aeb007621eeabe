#include "streams/byte_streams.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>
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

/// The end of the last of `record_ends` within the first `length` bytes; 0 when none is.
std::size_t whole_records_within(std::span<const std::size_t> record_ends, std::size_t length) {
  const auto past = std::upper_bound(record_ends.begin(), record_ends.end(), length);
  return past == record_ends.begin() ? 0 : *std::prev(past);
}

/// The regular file a write is under way to, and how far it holds whole records: what
/// cut_back_unfinished_write reads when a signal comes. The place is stored before the
/// descriptor is, so a signal may find a place older than need be, which cuts more, never less.
std::atomic<int> unfinished_fd = -1;
std::atomic<off_t> unfinished_whole_until = -1;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<off_t>::is_always_lock_free,
              "read in a signal handler");

/// Cuts the regular file `fd` back to `whole_until`, where the last whole record written ends, and
/// moves its offset there, so that whatever is written to it next follows without a hole. Only
/// where the file ends at this program's last write: bytes past that were appended by another
/// writer since, or were in the file before (`1<>file`), and are not ours to take.
/// Async-signal-safe.
void cut_back(int fd, off_t whole_until) {
  struct stat status {};
  const off_t written_until = lseek(fd, 0, SEEK_CUR);
  if (whole_until < 0 || written_until <= whole_until || fstat(fd, &status) != 0 ||
      status.st_size != written_until) {
    return;
  }
  if (ftruncate(fd, whole_until) == 0) lseek(fd, whole_until, SEEK_SET);
}

/// Shows a write to a regular file to cut_back_unfinished_write for as long as it lasts.
class UnfinishedWrite {
 public:
  UnfinishedWrite(int fd, off_t whole_until) {
    if (whole_until < 0) return;
    unfinished_whole_until = whole_until;
    unfinished_fd = fd;
  }
  ~UnfinishedWrite() { unfinished_fd = -1; }
  UnfinishedWrite(const UnfinishedWrite&) = delete;
  UnfinishedWrite& operator=(const UnfinishedWrite&) = delete;

  static void whole_until(off_t offset) { unfinished_whole_until = offset; }
};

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

std::optional<ssize_t> read_without_waiting(int fd, char* buffer, std::size_t capacity) {
  const ssize_t got = ::read(fd, buffer, capacity);
  if (got < 0 && would_block(errno)) return std::nullopt;
  return got;
}

ssize_t read_when_ready(int fd, char* buffer, std::size_t capacity,
                        const sigset_t* mask_while_waiting) {
  // The signals the mask lets through are taken only while waiting, so then the wait comes
  // first: a read that blocked would hold them off.
  if (mask_while_waiting != nullptr && wait_until_ready(fd, POLLIN, mask_while_waiting) < 0) {
    return -1;
  }
  for (;;) {
    if (const std::optional<ssize_t> got = read_without_waiting(fd, buffer, capacity)) return *got;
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

/// How far a write has come, in the text it was given and in the file.
struct FdSink::Progress {
  std::span<const std::size_t> record_ends;
  std::size_t written = 0;  // of the text
  off_t whole_until = -1;   // where in a regular file the last whole record written ends
  std::size_t whole = 0;    // where in the text it ends
};

void FdSink::write(std::span<const std::string_view> pieces,
                   std::span<const std::size_t> record_ends) {
  // Past a file-size limit the kernel would cut the output anywhere, even inside a character:
  // write the whole records that fit, then report the limit.
  std::size_t total = 0;
  for (const std::string_view piece : pieces) total += piece.size();
  bool over_limit = false;
  if (const std::size_t room = room_under_file_limit(fd_); total > room) {
    total = whole_records_within(record_ends, room);
    over_limit = true;
  }
  // Only what this write adds may be cut again: what the file held before is not ours, or was
  // whole when it was written (another stream may share the file).
  Progress progress{record_ends, 0, next_write_offset(), 0};
  const UnfinishedWrite unfinished(fd_, progress.whole_until);
  for (const std::string_view bytes : pieces) {
    const std::string_view part = bytes.substr(0, total);
    total -= part.size();
    write_all(part, progress);
  }
  if (over_limit) throw StreamFailure(stream_, EFBIG);
}

off_t FdSink::next_write_offset() const {
  if (!regular_file_) return -1;
  struct stat status {};
  if (appending_) return fstat(fd_, &status) == 0 ? status.st_size : -1;
  return lseek(fd_, 0, SEEK_CUR);
}

void FdSink::write_all(std::string_view bytes, Progress& progress) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      progress.written += static_cast<std::size_t>(written);
      // Only a regular file is ever cut back: elsewhere nothing is to be kept track of.
      if (progress.whole_until < 0) continue;
      const std::size_t whole = whole_records_within(progress.record_ends, progress.written);
      if (whole > progress.whole) {
        const off_t at = lseek(fd_, 0, SEEK_CUR);
        progress.whole = whole;
        progress.whole_until = at < 0 ? -1 : at - static_cast<off_t>(progress.written - whole);
        UnfinishedWrite::whole_until(progress.whole_until);
      }
    } else if (would_block(errno)) {
      wait_through_signals(fd_, POLLOUT);
    } else if (errno != EINTR) {
      const int error_number = errno;
      cut_back(fd_, progress.whole_until);
      throw failure_of(stream_, fd_, error_number);
    }
  }
}

void cut_back_unfinished_write(int /*signal_number*/) {
  const int fd = unfinished_fd;
  if (fd >= 0) cut_back(fd, unfinished_whole_until);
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
  record_ends_.push_back(pending_.size());
}

void BufferedOutput::append(std::span<const std::string_view> pieces) {
  std::size_t total = pending_.size();
  for (const std::string_view piece : pieces) total += piece.size();
  if (total <= io_block_size) {
    for (const std::string_view piece : pieces) pending_ += piece;
    record_ends_.push_back(pending_.size());
    return;
  }
  // One write of everything, so that a file-size limit still cuts only between records.
  hand_on(pieces);
}

void BufferedOutput::flush() {
  if (!pending_.empty()) hand_on({});
}

void BufferedOutput::hand_on(std::span<const std::string_view> after) {
  std::vector<std::string_view> all;
  if (!pending_.empty()) all.push_back(pending_);
  all.insert(all.end(), after.begin(), after.end());
  std::size_t total = pending_.size();
  for (const std::string_view piece : after) total += piece.size();
  if (!after.empty()) record_ends_.push_back(total);
  try {
    sink_.write(all, record_ends_);
  } catch (const StreamFailure&) {
    // Dropped, so that the flush at the session's end does not try the failed write again.
    pending_.clear();
    record_ends_.clear();
    throw;
  }
  pending_.clear();
  record_ends_.clear();
}

}  // namespace modinv

// Raw bytes in and out of file descriptors, behind interfaces (tests/support/memory_streams.hpp
// puts memory behind them for the tests and fuzzers).
#pragma once

#include "streams/short_copy.hpp"
#include "streams/stream_failure.hpp"

#include <signal.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modinv {

/// The size of every read and of the blocks written: a long line costs few system calls.
inline constexpr std::size_t io_block_size = 1 << 16;

/// Memory past this size held a huge answer or result, and goes back to the system once it is
/// done with rather than stay for the rest of the session; below it, it is kept for reuse.
inline constexpr std::size_t huge_size = 1 << 20;

/// One read() of up to `capacity` bytes of `fd`: nullopt when the descriptor is non-blocking and
/// nothing has arrived, else what read() returns, with errno set on -1. It waits only where the
/// descriptor blocks.
std::optional<ssize_t> read_without_waiting(int fd, char* buffer, std::size_t capacity);

/// Reads up to `capacity` bytes of `fd` once it has some, as read() returns them. A descriptor
/// that whoever started us left non-blocking is waited on, not given up. With a
/// `mask_while_waiting`, that is the signal mask for the wait alone, so that a signal it lets
/// through ends the wait with EINTR and cannot slip in between the test and the wait.
ssize_t read_when_ready(int fd, char* buffer, std::size_t capacity,
                        const sigset_t* mask_while_waiting = nullptr);

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Reads up to `capacity` bytes; 0 only at end of input. Throws StreamFailure on a read error.
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

/// Output is written as records: a prompt, or a whole result, which may be more than one line.
/// Whoever reads what was written, when writing fails or a signal ends the program, finds whole
/// records where the sink can take back what it wrote.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// Writes all of `bytes`, one record. Throws StreamFailure on a write error.
  virtual void write(std::string_view bytes) = 0;
  /// Writes all of `pieces`, in order, as one text of records that end at `record_ends`
  /// (offsets in that text, ascending, the last at its end).
  virtual void write(std::span<const std::string_view> pieces,
                     std::span<const std::size_t> /*record_ends*/) {
    for (const std::string_view piece : pieces) write(piece);
  }
};

class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
};

/// Writes to a descriptor, a text of records in one write where the system takes it so. In a
/// regular file a signal waits until the text is written, and a write that fails leaves nothing
/// of itself past its last whole record: cut short by a full disk, it would otherwise leave half
/// a number that looks whole, or a result without its inverse.
class FdSink final : public ByteSink {
 public:
  FdSink(int fd, StandardStream stream);
  void write(std::string_view bytes) override {
    const std::size_t end = bytes.size();
    write(std::span(&bytes, 1), std::span(&end, 1));
  }
  void write(std::span<const std::string_view> pieces,
             std::span<const std::size_t> record_ends) override;

 private:
  struct Progress;
  /// Writes parts_ whole, keeping `progress`; on a failure cuts a regular file back to the last
  /// whole record written and throws.
  void write_all(Progress& progress);

  int fd_;
  StandardStream stream_;
  bool regular_file_;
  std::vector<iovec> parts_;  // of the text being written
};

/// Whether what is written to `output_fd` would come back through `input_fd`: both open on one
/// regular file, whose input not yet read the writes would overwrite or be read after, or on one
/// FIFO, which would hand the program its own prompts as answers. A terminal or a socket open
/// both ways keeps the two directions apart.
bool output_feeds_input(int input_fd, int output_fd);

/// Collects what is written to standard output and hands it on in large blocks.
class BufferedOutput {
 public:
  explicit BufferedOutput(ByteSink& sink)
      : sink_(sink), pending_(std::make_unique<char[]>(io_block_size)) {}
  /// Appends `bytes`, one record.
  void append(std::string_view bytes);
  /// Appends `pieces` as one record; pieces too long to collect are handed on where they are.
  void append(std::span<const std::string_view> pieces);
  void flush();
  /// What is collected and not yet handed on.
  std::string_view pending() const { return {pending_.get(), pending_size_}; }

 private:
  /// Copies `bytes` after what is collected, which has room for them.
  void collect(std::string_view bytes) {
    copy_bytes(pending_.get() + pending_size_, bytes.data(), bytes.size());
    pending_size_ += bytes.size();
  }
  /// Writes what is pending and then `after`, as one text.
  void hand_on(std::span<const std::string_view> after);

  ByteSink& sink_;
  // A block of its own rather than a string: records are collected by the million, each a plain
  // copy into room known to be there.
  std::unique_ptr<char[]> pending_;
  std::size_t pending_size_ = 0;
  std::vector<std::size_t> record_ends_;  // in pending_
};

}  // namespace modinv

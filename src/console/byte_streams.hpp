// Raw bytes in and out of file descriptors, behind interfaces (tests/support/memory_streams.hpp
// puts memory behind them for the tests and fuzzers).
#pragma once

#include "console/stream_failure.hpp"

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace modinv {

/// The size of every read and of the blocks written: a long line costs few system calls.
inline constexpr std::size_t io_block_size = 1 << 16;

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

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// Writes all of `bytes`. Throws StreamFailure on a write error.
  virtual void write(std::string_view bytes) = 0;
  /// Writes all of `pieces`, in order, as if they were one text.
  virtual void write(std::span<const std::string_view> pieces) {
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

/// Writes to a descriptor. In a regular file, a write that fails leaves nothing of itself past its
/// last line end: cut short by a full disk, it would otherwise leave half a number that looks
/// whole.
class FdSink final : public ByteSink {
 public:
  FdSink(int fd, StandardStream stream);
  void write(std::string_view bytes) override { write(std::span(&bytes, 1)); }
  void write(std::span<const std::string_view> pieces) override;

 private:
  /// Writes `bytes` whole, moving `kept` past each line end written; on a failure cuts a regular
  /// file back to `kept` and throws.
  void write_all(std::string_view bytes, off_t& kept);
  /// Where the next write lands in a regular file; -1 elsewhere.
  off_t next_write_offset() const;

  int fd_;
  StandardStream stream_;
  bool regular_file_;
  bool appending_;  // O_APPEND: each write lands at the file's end
};

/// Whether what is written to `output_fd` would come back through `input_fd`: both open on one
/// regular file, whose input not yet read the writes would overwrite or be read after, or on one
/// FIFO, which would hand the program its own prompts as answers. A terminal or a socket open
/// both ways keeps the two directions apart.
bool output_feeds_input(int input_fd, int output_fd);

/// Collects what is written to standard output and hands it on in large blocks.
class BufferedOutput {
 public:
  explicit BufferedOutput(ByteSink& sink) : sink_(sink) { pending_.reserve(io_block_size); }
  void append(std::string_view bytes);
  /// Appends `pieces` as one text; pieces too long to collect are handed on where they are.
  void append(std::span<const std::string_view> pieces);
  void flush();
  /// What is collected and not yet handed on.
  std::string_view pending() const { return pending_; }

 private:
  /// Writes what is pending and then `after`, as one text.
  void hand_on(std::span<const std::string_view> after);

  ByteSink& sink_;
  std::string pending_;
};

}  // namespace modinv

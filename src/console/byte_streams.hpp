// Raw bytes in and out of file descriptors, behind interfaces (tests/support/memory_streams.hpp
// puts memory behind them for the tests and fuzzers).
#pragma once

#include "console/session_end.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace modinv {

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
};

class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
};

class FdSink final : public ByteSink {
 public:
  FdSink(int fd, StandardStream stream) : fd_(fd), stream_(stream) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
  StandardStream stream_;
};

/// Collects what is written to standard output and hands it on in large blocks.
class BufferedOutput {
 public:
  explicit BufferedOutput(ByteSink& sink) : sink_(sink) { pending_.reserve(block_size); }
  void append(std::string_view bytes);
  void flush();
  /// What is collected and not yet handed on.
  std::string_view pending() const { return pending_; }

 private:
  static constexpr std::size_t block_size = 1 << 16;
  ByteSink& sink_;
  std::string pending_;
};

}  // namespace modinv

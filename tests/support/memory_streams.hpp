// Byte streams in memory, for the unit tests and the fuzzers: input handed out in reads of
// chosen sizes, output collected write by write.
#pragma once

#include "streams/stream_interfaces.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modinv::testing {

/// Hands out `text` in reads whose sizes come round from `read_sizes` (as much as fits when
/// none are given), calling `before_read` first, if given, at every read.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string text, std::vector<std::size_t> read_sizes = {},
                        std::function<void()> before_read = {})
      : text_(std::move(text)),
        read_sizes_(std::move(read_sizes)),
        before_read_(std::move(before_read)) {}

  /// Reads that end where each chunk ends.
  static MemorySource in_chunks(const std::vector<std::string>& chunks,
                                std::function<void()> before_read = {}) {
    std::string text;
    std::vector<std::size_t> sizes;
    for (const std::string& chunk : chunks) {
      text += chunk;
      sizes.push_back(chunk.size());
    }
    return MemorySource(std::move(text), std::move(sizes), std::move(before_read));
  }

  std::size_t read(char* buffer, std::size_t capacity) override {
    if (before_read_) before_read_();
    std::size_t size = std::min(capacity, text_.size() - offset_);
    if (!read_sizes_.empty()) size = std::min(size, read_sizes_[reads_++ % read_sizes_.size()]);
    std::memcpy(buffer, text_.data() + offset_, size);
    offset_ += size;
    return size;
  }

 private:
  std::string text_;
  std::vector<std::size_t> read_sizes_;
  std::function<void()> before_read_;
  std::size_t offset_ = 0;
  std::size_t reads_ = 0;
};

/// Collects what is written. With a log, also puts each write there behind `tag`, so that the
/// order of writes to several sinks shows.
class MemorySink final : public ByteSink {
 public:
  MemorySink() = default;
  MemorySink(std::vector<std::string>& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}

  void write(std::string_view bytes) override {
    if (log_ != nullptr) log_->push_back(tag_ + std::string(bytes));
    text += bytes;
  }

  std::string text;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string tag_;
};

}  // namespace modinv::testing

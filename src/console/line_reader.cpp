#include "console/line_reader.hpp"

#include <cstring>
#include <utility>

namespace modinv {
namespace {

constexpr std::size_t block_size = 1 << 16;

}  // namespace

LineReader::LineReader(ByteSource& source, Promising promising)
    : source_(source), promising_(std::move(promising)), buffer_(block_size) {}

bool LineReader::has_buffered_line() {
  const char* const from = buffer_.data() + start_ + scanned_;
  if (std::memchr(from, '\n', end_ - start_ - scanned_) != nullptr) return true;
  scanned_ = end_ - start_;
  return false;
}

std::optional<std::string_view> LineReader::next_line() {
  const char* newline = nullptr;
  std::size_t next_judged = block_size;
  last_line_whole_ = true;
  for (;;) {
    const char* const unscanned = buffer_.data() + start_ + scanned_;
    newline = static_cast<const char*>(std::memchr(unscanned, '\n', end_ - start_ - scanned_));
    if (newline != nullptr) break;
    scanned_ = end_ - start_;
    if (promising_ && scanned_ >= next_judged) {
      if (!promising_(std::string_view(buffer_.data() + start_, scanned_))) {
        last_line_whole_ = false;
        break;
      }
      next_judged = scanned_ * 2;
    }
    // fill() may move the buffer: nothing may point into it across this call.
    if (at_end_ || !fill()) break;
  }
  const char* const line = buffer_.data() + start_;
  std::size_t length = 0;
  if (newline != nullptr) {
    length = static_cast<std::size_t>(newline - line);
    start_ += length + 1;
  } else if (start_ < end_) {
    length = end_ - start_;
    start_ = end_;
  } else {
    return std::nullopt;
  }
  scanned_ = 0;
  ++line_number_;
  return std::string_view(line, length);
}

bool LineReader::fill() {
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  if (buffer_.size() - end_ < block_size / 2) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
  end_ += got;
  if (got == 0) at_end_ = true;
  return got > 0;
}

}  // namespace modinv

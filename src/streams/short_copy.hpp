// Copies of a few bytes, which the messages and the output are made of by the million.
#pragma once

#include <cstddef>
#include <cstring>

namespace modinv {

namespace short_copy_detail {

/// Copies `size` bytes, at least Width and at most twice as many, as two fixed-size copies that
/// overlap where the size is less than twice Width.
template <std::size_t Width>
inline void copy_two(char* to, const char* from, std::size_t size) {
  char head[Width];
  char tail[Width];
  std::memcpy(head, from, Width);
  std::memcpy(tail, from + size - Width, Width);
  std::memcpy(to, head, Width);
  std::memcpy(to + size - Width, tail, Width);
}

}  // namespace short_copy_detail

/// Copies `size` bytes from `from` to `to`, which do not overlap. Up to 32 bytes, the size of
/// nearly every piece of a message and of a prompt, by two fixed-size copies that the compiler
/// makes plain moves of: a call of memcpy for each piece cost a million small pairs 6 % of their
/// time (perf, cpu-clock).
inline void copy_bytes(char* to, const char* from, std::size_t size) {
  using short_copy_detail::copy_two;
  if (size > 32) {
    std::memcpy(to, from, size);
  } else if (size >= 16) {
    copy_two<16>(to, from, size);
  } else if (size >= 8) {
    copy_two<8>(to, from, size);
  } else if (size >= 4) {
    copy_two<4>(to, from, size);
  } else if (size != 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

}  // namespace modinv

// Keys typed at a terminal, decoded as the line editor takes them.
#pragma once

#include <signal.h>

#include <cstddef>
#include <vector>

namespace modinv {

/// The characters arriving on a terminal, decoded in the current LC_CTYPE locale. Bytes are read
/// in large blocks, so that a long paste costs few reads; what is read and not yet taken stays
/// here until the next call.
class TerminalKeys {
 public:
  enum class Read { key, end, interrupted, failed };

  /// Keys are waited for under `waiting_mask`, so that the signals it lets through end a wait
  /// as `interrupted`.
  TerminalKeys(int fd, const sigset_t& waiting_mask);

  /// The next character in `key`. A byte that is not valid in the locale's charset arrives as
  /// U+FFFD (or "?" where the charset has no U+FFFD), so that it stays visible and the answer
  /// is refused. `interrupted` when a signal broke the wait; `failed` with errno set on a read
  /// error. A descriptor left non-blocking is waited on, not failed.
  Read next(wchar_t& key);

 private:
  bool fill();

  int fd_;
  const sigset_t& waiting_mask_;
  wchar_t replacement_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
};

}  // namespace modinv

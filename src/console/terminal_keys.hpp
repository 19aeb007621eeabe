// Keys typed at a terminal, decoded as the line editor takes them.
#pragma once

#include <signal.h>

#include <cstddef>
#include <optional>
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

  /// Asks the terminal, through `drawing_fd`, which column the cursor is in (counted from 0), and
  /// waits up to `wait_ms` for its answer among the keys; nullopt when none came. Keys typed
  /// meanwhile stay to be read, and an answer that comes late is dropped when it arrives.
  std::optional<int> cursor_column(int drawing_fd, int wait_ms);

 private:
  bool fill();
  /// Moves the bytes not yet taken to the start of the buffer.
  void compact();
  /// Reads what has arrived without waiting; false at the end of input or on an error.
  bool read_arrived();
  /// Takes the terminal's cursor report that starts at byte `at` of the buffer out of the keys,
  /// if it is there whole; its column.
  std::optional<int> take_cursor_report_at(std::size_t at);

  int fd_;
  const sigset_t& waiting_mask_;
  wchar_t replacement_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool report_awaited_ = false;
};

}  // namespace modinv

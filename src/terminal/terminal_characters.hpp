// The characters typed at a terminal, decoded as the line editor takes them. readline's own
// reader is replaced by this one for three reasons: it reads one byte per system call, which
// makes a pasted million-digit number cost a million reads; a signal that interrupts its wait is
// handled by readline's own signal code, which this program does not use (a resize or a continue
// must redraw, from where this program knows the screen stands); and it cannot hand the editor all
// the text already typed at once, which a long paste needs to be fast.
#pragma once

#include <signal.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modinv {

/// The characters arriving on a terminal, decoded in the current LC_CTYPE locale. Bytes are read
/// in large blocks, so that a long paste costs few reads; what is read and not yet taken stays
/// here until the next call.
class TerminalCharacters {
 public:
  enum class Read { character, end, interrupted, failed };

  /// Characters are waited for under `waiting_mask`, so that the signals it lets through end a wait
  /// as `interrupted`.
  TerminalCharacters(int fd, const sigset_t& waiting_mask);

  /// The next character in `character`, its bytes as typed. A byte that starts no character valid
  /// in the locale's charset comes alone, as typed: the answer keeps it, and the report that
  /// refuses the answer names it, as from a pipe. `interrupted` when a signal broke the wait;
  /// `failed` with errno set on a read error. A descriptor left non-blocking is waited on, not
  /// failed.
  Read next(std::string& character);

  /// Appends to `text` the characters already read that are text (no control characters, no
  /// escape), up to the first that is not; never waits. Bytes not valid in the charset come as
  /// with next().
  void take_text(std::string& text);

  /// Puts `bytes` back before the characters not taken yet, to be taken again first.
  void give_back(std::string_view bytes);

  /// Whether characters were read and not taken yet.
  bool has_unread() const;

  struct Position {
    int row;     // counted from 0 at the top of the window
    int column;  // counted from 0
  };
  /// How long the terminal may take to say where its cursor is: one that never answers (a
  /// serial console, a dumb one) costs this each time it is asked.
  static constexpr int cursor_report_wait_ms = 300;
  /// Asks the terminal, through `drawing_fd`, where the cursor is, and waits up to `wait_ms` for
  /// its answer among the characters typed; nullopt when none came. Those meanwhile stay to be
  /// read, and an answer that comes late is dropped when it arrives.
  std::optional<Position> cursor_position(int drawing_fd, int wait_ms);

 private:
  bool fill();
  /// Moves the bytes not yet taken to the start of the buffer.
  void compact();
  /// Appends what a stop read out of the terminal (terminal_guard.hpp), which comes before what
  /// the terminal still holds; false when there is none. Only under terminal_guard::StopsHeld.
  bool take_kept();
  /// Reads what has arrived without waiting; false at the end of input or on an error.
  bool read_arrived();
  /// Takes the terminal's cursor report that starts at byte `at` of the buffer out of the
  /// characters, if it is there whole; where it says the cursor is.
  std::optional<Position> take_cursor_report_at(std::size_t at);

  int fd_;
  const sigset_t& waiting_mask_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool report_awaited_ = false;
};

}  // namespace modinv

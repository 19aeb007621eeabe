// Keeps the terminal on standard input as the program found it, whatever ends or stops the program.
//
// While answers are typed at a terminal, the terminal stays out of its line mode for the whole
// session (the kernel's line mode cuts a line at 4095 bytes). Every signal that would end or stop
// the program therefore first puts the terminal's modes back. One that ends it discards what was
// typed but not read, so that it never reaches the next program (ending_signals.hpp runs that
// step for the signals that end it). A stop keeps it for the program: the kernel, which would
// discard it at the stop key, is told not to (NOFLSH), and the stop reads it out of the terminal,
// so that the shell does not get it, for the editor to read first when the program goes on. A
// signal the parent ignores stays ignored.
#pragma once

#include <signal.h>

#include <cstddef>

namespace modinv::terminal_guard {

/// Remembers the modes of the terminal `fd` and installs the handlers; the line is drawn on
/// `drawing_fd`. Call once, before the modes are first changed.
void install(int fd, int drawing_fd);

/// Whether a line is being edited after its prompt, so that an interrupt leaves the row.
void set_line_open(bool open);

/// Puts the remembered modes back and discards typed input not read yet, as the program ends
/// in a way that leaves no time for anything else (after the line being edited, if any, on a
/// row of its own); nothing when install() was not called.
void restore();

/// The signal mask to wait for keys under. A new window size and a continue after a stop are
/// held back at all other times, so that a wait under this mask (ppoll) returns for them even
/// when they came just before it began.
const sigset_t& waiting_mask();

/// Puts the terminal out of the kernel's line mode, without echo and with Enter as Ctrl-M, for the
/// line editor, unless it is so already; the modes stay so for the whole session. In the
/// background this stops the program (the kernel's SIGTTOU) until it is in the foreground again,
/// so that nothing is drawn meanwhile.
void enter_editing_modes();

/// Whether this process's group owns the terminal.
bool in_foreground();

/// Whether a shell with job control runs this program: it writes on the terminal when the
/// program stops, and the program then comes back below what it wrote. Otherwise (a pane's or a
/// container's command, `script`, `ssh -t`) the screen stays as the program left it.
bool shell_writes_at_stops();

/// How many rows the line being edited goes on below the cursor, so that a signal that ends or
/// stops the program moves below the whole line first.
void set_rows_below_cursor(int rows);

/// While one lives, a stop is held back until it goes: the terminal is read under one, so that
/// what a stop reads out of the terminal is never read past.
class StopsHeld {
 public:
  StopsHeld();
  ~StopsHeld();
  StopsHeld(const StopsHeld&) = delete;
  StopsHeld& operator=(const StopsHeld&) = delete;

 private:
  sigset_t before_;
};

/// Moves to `buffer` up to `capacity` bytes of what the last stops read out of the terminal,
/// oldest first; how many. Those bytes come before what the terminal still holds: call it under
/// StopsHeld, before reading the terminal.
std::size_t take_kept_input(char* buffer, std::size_t capacity);
/// Whether a stop read bytes out of the terminal that are not taken yet.
bool has_kept_input();

/// Whether the window changed size since the last call.
bool take_resized();
/// Whether the program was continued after a stop since the last call. The terminal's modes at
/// the stop are back in force when the program is in the foreground.
bool take_continued();

}  // namespace modinv::terminal_guard

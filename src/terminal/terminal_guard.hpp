// Keeps the terminal on standard input as the program found it, whatever ends or stops the program.
//
// The terminal stays out of its line mode (which cuts a line at 4095 bytes) for the whole session,
// so every signal that ends or stops the program first puts its modes back. One that ends it
// discards what was typed and not read, so that it never reaches the next program. A stop keeps
// it: the kernel is told not to discard it (NOFLSH), and the stop reads it out of the terminal,
// away from the shell, for the editor to read first when the program goes on. A signal the parent
// ignores stays ignored.
#pragma once

#include "process/held_signals.hpp"

#include <signal.h>

#include <cstddef>

namespace modinv::terminal_guard {

/// Remembers the modes of the terminal `fd` and installs the handlers; the line is drawn on
/// `drawing_fd`. Once, before the modes are first changed.
void install(int fd, int drawing_fd);

/// Whether a line is being edited after its prompt, so that an interrupt leaves the row.
void set_line_open(bool open);

/// Puts the modes back and discards what was typed and not read, for an ending that leaves time
/// for nothing else (below the line being edited, if any); nothing before install().
void restore();

/// The signal mask to wait for keys under. A resize and a continue are held back at all other
/// times, so that a wait under it (ppoll) returns for them even when they came just before.
const sigset_t& waiting_mask();

/// Puts the terminal out of line mode, without echo and with Enter as Ctrl-M, unless it is so
/// already. In the background this stops the program (SIGTTOU) until it is in the foreground.
void enter_editing_modes();

/// Whether this process's group owns the terminal.
bool in_foreground();

/// Whether a shell with job control runs this program, which writes on the terminal when the
/// program stops. Otherwise (a pane's command, `script`, `ssh -t`) the screen stays as it was.
bool shell_writes_at_stops();

/// How many rows the line goes on below the cursor, for a signal to move below it first.
void set_rows_below_cursor(int rows);

/// While one lives a stop is held back: the terminal is read under one, so that what a stop
/// reads out of it is never read past.
class StopsHeld : public SignalsHeld {
 public:
  StopsHeld();
};

/// Moves to `buffer` up to `capacity` bytes of what the last stops read out of the terminal,
/// oldest first; how many. They come before what the terminal still holds: under StopsHeld.
std::size_t take_kept_input(char* buffer, std::size_t capacity);
bool has_kept_input();

/// Whether the window changed size since the last call.
bool take_resized();
/// Whether the program was continued after a stop since the last call.
bool take_continued();

}  // namespace modinv::terminal_guard

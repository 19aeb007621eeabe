// Keeps the terminal on standard input as the program found it, whatever ends or stops the program.
//
// While answers are typed at a terminal, the terminal stays out of its line mode for the whole
// session (the kernel's line mode cuts a line at 4095 bytes). Every signal that would end or stop
// the program therefore first puts the terminal's modes back, and discards what was typed but not
// read, so that it never reaches the next program (ending_signals.hpp runs that step for the
// signals that end it). A signal the parent ignores stays ignored.
#pragma once

#include <signal.h>

namespace modinv::terminal_guard {

/// Remembers the modes of the terminal `fd` and installs the handlers; the line is drawn on
/// `drawing_fd`. Call once, before the modes are first changed.
void install(int fd, int drawing_fd);

/// Whether a line is being edited after its prompt, so that an interrupt leaves the row.
void set_line_open(bool open);

/// Puts the remembered modes back and discards typed input not read yet, as the program ends
/// in a way that leaves no time for anything else; nothing when install() was not called.
void restore();

/// The signal mask to wait for keys under. A new window size and a continue after a stop are
/// held back at all other times, so that a wait under this mask (ppoll) returns for them even
/// when they came just before it began.
const sigset_t& waiting_mask();

/// Whether the window changed size since the last call.
bool take_resized();
/// How the program was stopped and continued since the last call, which tells what the screen
/// shows now. The terminal's modes at the stop are back in force after either kind of continue
/// when the program is in the foreground.
enum class Resumption {
  none,
  /// Stopped by itself for Ctrl-Z: a shell has written on the terminal meanwhile, and the cursor
  /// stands at the start of a row of its own.
  after_own_stop,
  /// Stopped from outside (SIGSTOP, a write or read from the background): the screen is as the
  /// program left it.
  after_outside_stop,
};
Resumption take_resumption();

}  // namespace modinv::terminal_guard

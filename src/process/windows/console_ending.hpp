// What Windows adds to the ending: Ctrl-C, Ctrl-Break and the console window closed reach the
// program as console control events, each on a thread of its own, rather than as signals. The
// handler (ending_signals.cpp in this folder) waits for a write in progress before it ends.
#pragma once

namespace modinv::ending_signals {

/// From now on a console event ends the program as described above, with the step that
/// run_before_ending() sets, if any. Where whoever started the program ignores Ctrl-C, Windows
/// hands it no such event: it stays ignored.
void end_on_console_events();

/// Holds the ending by a console event off while it lives: a text being written to a file is
/// written whole, or not at all when the event came first.
class EndingHeldOff {
 public:
  EndingHeldOff();
  ~EndingHeldOff();
  EndingHeldOff(const EndingHeldOff&) = delete;
  EndingHeldOff& operator=(const EndingHeldOff&) = delete;
};

}  // namespace modinv::ending_signals

// Setting a signal's action the one way this program does.
#pragma once

#include <signal.h>

namespace modinv {

/// Makes `handler` the action for `signal_number`, with no SA_RESTART: a read waiting for a key
/// must return, so that a new window size or a continue is acted on at once.
inline void set_signal_action(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

/// The same, unless whoever started the program ignores the signal: then it stays ignored.
inline void handle_signal_unless_ignored(int signal_number, void (*handler)(int)) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  if (current.sa_handler != SIG_IGN) set_signal_action(signal_number, handler);
}

}  // namespace modinv

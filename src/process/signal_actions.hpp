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

/// The same, only where the signal still has its default action: one that whoever started the
/// program ignores stays ignored, and one a runtime took before main() (a sanitizer's) stays its.
/// False where the action stays as it was, or the system has no such signal to handle.
inline bool handle_signal_at_default(int signal_number, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
      current.sa_handler != SIG_DFL) {
    return false;
  }
  set_signal_action(signal_number, handler);
  return true;
}

}  // namespace modinv

#include "process/ending_signals.hpp"

#include "process/signal_actions.hpp"

#include <signal.h>
#include <unistd.h>

namespace modinv::ending_signals {
namespace {

// Runs in the handler of a signal that ends the program, before the signal's default action.
Step step_before_ending = nullptr;

void end_by_signal(int signal_number) {
  if (step_before_ending != nullptr) step_before_ending(signal_number);
  // Blocked while this handler runs, so the signal is taken, with its default action, on return:
  // by this process alone, not by its whole process group.
  set_signal_action(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_file_size_signal(int signal_number, siginfo_t* info, void* /*context*/) {
  if (info->si_code == SI_USER && info->si_pid == getpid()) return;  // a write past the limit
  end_by_signal(signal_number);
}

/// Whether the default action of `signal_number` ends the process (with a core dump or without):
/// that of every signal but those that stop or continue it, those it ignores and SIGKILL.
bool ends_by_default(int signal_number) {
  switch (signal_number) {
    case SIGKILL:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCONT:
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
#ifdef SIGINFO
    case SIGINFO:
#endif
      return false;
    default: return true;
  }
}

}  // namespace

void run_before_ending(Step step) {
  step_before_ending = step;
  // Every signal the system has, the real-time ones included: the C library's own, which it
  // keeps from programs, refuse a new action.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (ends_by_default(signal_number)) handle_signal_at_default(signal_number, end_by_signal);
  }
}

void fail_writes_past_file_size_limit() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_sigaction = on_file_size_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace modinv::ending_signals

// The signals whose default action ends a process, as the tests send them: found by asking the
// system, each raised in a child of its own at its default action.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace modinv::testing {

/// Whether a process that raises `signal_number` at its default action ends by it (rather than
/// going on, having ignored it, or stopping).
inline bool ends_a_process_by_default(int signal_number) {
  const pid_t child = fork();
  if (child == 0) {
    // No core file for those that would leave one.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    signal(signal_number, SIG_DFL);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
    _exit(0);
  }
  if (child < 0) return false;
  int status = 0;
  if (waitpid(child, &status, WUNTRACED) != child) return false;
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

/// Every signal whose default action ends a process, by number, but those no program can catch
/// or hold off, which the README names as what cannot be helped: SIGKILL, and those the C
/// library keeps for itself (between the classic signals and SIGRTMIN: 32 and 33 on glibc).
inline std::vector<int> signals_that_end_by_default() {
  std::vector<int> numbers;
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (number == SIGKILL || (number > SIGSYS && number < SIGRTMIN)) continue;
    if (ends_a_process_by_default(number)) numbers.push_back(number);
  }
  return numbers;
}

}  // namespace modinv::testing

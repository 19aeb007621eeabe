// The signals whose default action ends a process, as the tests send them.
#pragma once

#include <signal.h>

#include <vector>

namespace modinv::testing {

/// Every signal whose default action ends a process, by number: all the system has but those that
/// stop or continue it, those it ignores, SIGKILL, and those the C library keeps for itself
/// (between the classic signals and SIGRTMIN).
inline std::vector<int> signals_that_end_by_default() {
  std::vector<int> numbers;
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (number > SIGSYS && number < SIGRTMIN) continue;
    switch (number) {
      case SIGKILL:
      case SIGSTOP:
      case SIGTSTP:
      case SIGTTIN:
      case SIGTTOU:
      case SIGCONT:
      case SIGCHLD:
      case SIGURG:
      case SIGWINCH: continue;
      default: numbers.push_back(number);
    }
  }
  return numbers;
}

}  // namespace modinv::testing

// Starting the real modinv binary for the end-to-end tests, and waiting for it with a deadline:
// the one place that forks, so that every harness sets up a child the same way.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace modinv::testing {

struct ChildSetup {
  int stdin_fd = -1;  // -1: standard input closed
  int stdout_fd = -1;
  int stderr_fd = -1;
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
  /// A new session whose controlling terminal is standard input's, as at a login.
  bool own_terminal = false;
  /// Run through `sh -c` with this command, in which $MODINV names the program; empty to run
  /// the program itself.
  std::string shell_command;
  /// Runs in the child just before the program starts: limits, descriptor flags.
  std::function<void()> prepare;
};

/// Starts the program; the descriptors in `setup` become its standard streams.
pid_t start_modinv(const ChildSetup& setup);

struct ChildEnd {
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
  long peak_memory_kib = 0;
  bool timed_out = false;  // killed after the deadline
};

/// Waits for `child` to end; kills it once `seconds` have passed.
ChildEnd wait_for_end(pid_t child, int seconds);

/// Whether `child` has ended, without waiting; fills `end` when it has.
bool has_ended(pid_t child, ChildEnd& end);

}  // namespace modinv::testing

/*
 * Forks a child, gives it the requested streams, environment and limits, then replaces it with the
 * program or a shell. The parent gets the pid at once and must later reap it, either by polling or
 * by a wait that kills at a deadline. Both ways turn the wait status into the same record.
 */
#include "e2e/launcher.hpp"

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace modinv::testing {
namespace {

ChildEnd ending_of(int status, const rusage& usage) {
  ChildEnd end;
  if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  end.peak_memory_kib = usage.ru_maxrss;
  return end;
}

}  // namespace

pid_t start_modinv(const ChildSetup& setup) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child > 0) return child;

  // Only a session leader can take a controlling terminal, so setsid comes first.
  if (setup.own_terminal) {
    setsid();
    ioctl(setup.stdin_fd, TIOCSCTTY, 0);  // Ctrl-C typed there reaches the program
  }
  // Each descriptor is moved up first, so that none is overwritten before it is placed.
  const int moved[3] = {setup.stdin_fd >= 0 ? dup(setup.stdin_fd) : -1,
                        setup.stdout_fd >= 0 ? dup(setup.stdout_fd) : -1,
                        setup.stderr_fd >= 0 ? dup(setup.stderr_fd) : -1};
  for (int fd = 0; fd < 3; ++fd) {
    if (moved[fd] >= 0) {
      // The copy dup2 makes lacks close-on-exec, so it survives the exec.
      dup2(moved[fd], fd);
      close(moved[fd]);
    } else {
      close(fd);
    }
  }
  clearenv();
  for (const std::string& variable : setup.environment) {
    // putenv keeps this pointer, so the strings must live until the exec.
    putenv(const_cast<char*>(variable.c_str()));
  }
  // The test process ignores SIGPIPE; the program starts as a shell would start it.
  signal(SIGPIPE, SIG_DFL);
  // Runs after the streams and SIGPIPE are set, so it can adjust either.
  if (setup.prepare) setup.prepare();
  if (setup.shell_command.empty()) {
    execl(MODINV_BINARY, "modinv", static_cast<char*>(nullptr));
  } else {
    setenv("MODINV", MODINV_BINARY, 1);
    execl("/bin/sh", "sh", "-c", setup.shell_command.c_str(), static_cast<char*>(nullptr));
  }
  // Reached only if exec fails; _exit skips the exit handlers and stdio buffers inherited from the
  // parent.
  _exit(127);
}

bool has_ended(pid_t child, ChildEnd& end) {
  int status = 0;
  rusage usage{};
  // Success reaps the child, so its pid must not be waited for again.
  if (wait4(child, &status, WNOHANG, &usage) != child) return false;
  end = ending_of(status, usage);
  return true;
}

ChildEnd wait_for_end(pid_t child, int seconds) {
  ChildEnd end;
  // Whole seconds: a wait of 1 begun at 10.9 can expire at 11.0.
  const std::time_t deadline = std::time(nullptr) + seconds;
  while (!has_ended(child, end)) {
    if (std::time(nullptr) >= deadline) {
      kill(child, SIGKILL);
      int status = 0;
      rusage usage{};
      wait4(child, &status, 0, &usage);
      end = ending_of(status, usage);
      end.timed_out = true;
      return end;
    }
    usleep(5'000);
  }
  return end;
}

}  // namespace modinv::testing

// SIGXFSZ: the program's own write past the file-size limit fails with EFBIG, to be reported,
// while the same signal sent from outside ends the program as its default action does. Each case
// runs in a child, as it sets the child's signal actions and limits.
#include "process/ending_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The child's exit statuses.
constexpr int write_failed_with_efbig = 10;
constexpr int write_went_otherwise = 11;
constexpr int outlived_the_signal = 12;

struct Outcome {
  int write = 0;   // how the write past the limit went, as the child told
  int status = 0;  // the child's wait status
};

/// In a child: with SIGXFSZ at `action` before the program takes it, writes past a file-size
/// limit and tells how that went; then the parent sends it SIGXFSZ, and then a byte, which the
/// child reads only if the signal left it alive (a signal sent before is taken before a read
/// that returns after it).
Outcome write_past_the_limit_then_get_sigxfsz(void (*action)(int)) {
  int told[2];
  int go[2];
  EXPECT_TRUE(pipe(told) == 0 && pipe(go) == 0);
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, action);
    modinv::ending_signals::fail_writes_past_file_size_limit();
    const rlimit limit{1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    char file_name[] = "/tmp/file_size_signal_test-XXXXXX";
    const int fd = mkstemp(file_name);
    unlink(file_name);
    static const char bytes[1024] = {};
    const bool efbig = write(fd, bytes, sizeof bytes) == sizeof bytes &&
                       write(fd, bytes, 1) == -1 && errno == EFBIG;
    const char how = efbig ? write_failed_with_efbig : write_went_otherwise;
    char byte = 0;
    if (write(told[1], &how, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(1);
    _exit(outlived_the_signal);
  }
  close(told[1]);
  close(go[0]);
  Outcome outcome;
  char how = 0;
  if (read(told[0], &how, 1) == 1) outcome.write = how;
  kill(child, SIGXFSZ);
  const char byte = 0;
  EXPECT_EQ(write(go[1], &byte, 1), 1);
  waitpid(child, &outcome.status, 0);
  close(told[0]);
  close(go[1]);
  return outcome;
}

TEST(FileSizeSignal, AWritePastTheLimitFailsWhileTheSignalFromOutsideEnds) {
  const Outcome outcome = write_past_the_limit_then_get_sigxfsz(SIG_DFL);
  EXPECT_EQ(outcome.write, write_failed_with_efbig);
  EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGXFSZ)
      << "wait status " << outcome.status;
}

TEST(FileSizeSignal, StaysIgnoredWhereWhoeverStartedTheProgramIgnoresIt) {
  const Outcome outcome = write_past_the_limit_then_get_sigxfsz(SIG_IGN);
  EXPECT_EQ(outcome.write, write_failed_with_efbig);
  EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == outlived_the_signal)
      << "wait status " << outcome.status;
}

}  // namespace

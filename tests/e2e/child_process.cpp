#include "e2e/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace modinv::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

/// Pipes for standard input, output and error, closed in the child on exec.
void open_pipes(int (&input)[2], int (&output)[2], int (&errors)[2]) {
  check(pipe2(input, O_CLOEXEC) == 0 && pipe2(output, O_CLOEXEC) == 0 &&
            pipe2(errors, O_CLOEXEC) == 0,
        "pipe");
}

/// Where standard output goes for StandardOutput::file: named after the test process, so that
/// tests running at once do not share it.
std::string output_file_of(pid_t test_process) {
  return "/tmp/modinv-test-output-" + std::to_string(test_process);
}

[[noreturn]] void exec_modinv(const Launch& launch, int input_read, int output_write,
                              int error_write) {
  int input_fd = input_read;
  if (launch.stdin_kind == StandardInput::directory) input_fd = open("/", O_RDONLY);
  if (launch.stdin_kind == StandardInput::zeros) input_fd = open("/dev/zero", O_RDONLY);
  if (launch.stdin_kind == StandardInput::closed) {
    close(STDIN_FILENO);
  } else {
    dup2(input_fd, STDIN_FILENO);
  }
  int output_fd = output_write;
  if (launch.stdout_kind == StandardOutput::full_device) output_fd = open("/dev/full", O_WRONLY);
  if (launch.stdout_kind == StandardOutput::file) {
    output_fd = open(output_file_of(getppid()).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  dup2(output_fd, STDOUT_FILENO);
  dup2(error_write, STDERR_FILENO);
  if (launch.nonblocking_stdin) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
  if (launch.nonblocking_stdout) {
    fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
  }
  const auto limit = [](int resource, std::size_t bytes) {
    if (bytes == 0) return;
    const rlimit value{bytes, bytes};
    setrlimit(resource, &value);
  };
  limit(RLIMIT_AS, launch.address_space_limit);
  limit(RLIMIT_FSIZE, launch.file_size_limit);
  clearenv();
  for (const std::string& variable : launch.environment) putenv(const_cast<char*>(variable.c_str()));
  signal(SIGPIPE, SIG_DFL);
  execl(MODINV_BINARY, "modinv", static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

Outcome run_modinv(const Launch& launch) {
  int input[2], output[2], errors[2];
  open_pipes(input, output, errors);
  const pid_t child = fork();
  check(child >= 0, "fork");
  if (child == 0) exec_modinv(launch, input[0], output[1], errors[1]);
  close(input[0]);
  close(output[1]);
  close(errors[1]);
  if (launch.stdout_kind == StandardOutput::pipe_closed_by_reader) close(output[0]), output[0] = -1;
  if (launch.pause_before_io_ms > 0) usleep(static_cast<useconds_t>(launch.pause_before_io_ms) * 1000);

  // The child may stop reading early, or fill a pipe before it reads on: feed and drain at once.
  signal(SIGPIPE, SIG_IGN);
  Outcome outcome;
  std::size_t fed = 0;
  int input_fd = input[1];
  if (launch.input.empty()) close(input_fd), input_fd = -1;
  // Never block on the child's input while it may be blocked on output we have not read.
  if (input_fd >= 0) fcntl(input_fd, F_SETFL, fcntl(input_fd, F_GETFL) | O_NONBLOCK);
  int open_outputs = output[0] >= 0 ? 2 : 1;
  bool interrupted = false;
  while (open_outputs > 0 || input_fd >= 0) {
    pollfd fds[3] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}, {input_fd, POLLOUT, 0}};
    check(poll(fds, 3, -1) >= 0 || errno == EINTR, "poll");
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      char buffer[65536];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? outcome.output : outcome.errors).append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        (i == 0 ? output[0] : errors[0]) = -1;
        --open_outputs;
      }
    }
    if (input_fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t written = write(input_fd, launch.input.data() + fed, launch.input.size() - fed);
      if (written > 0) fed += static_cast<std::size_t>(written);
      const bool failed = written < 0 && errno != EAGAIN;
      if (failed || fed == launch.input.size()) close(input_fd), input_fd = -1;
    }
    if (launch.interrupt_after_input && input_fd < 0 && !interrupted) {
      kill(child, SIGINT);
      interrupted = true;
    }
  }
  int status = 0;
  rusage usage{};
  check(wait4(child, &status, 0, &usage) == child, "wait4");
  outcome.peak_memory_kib = usage.ru_maxrss;
  if (launch.stdout_kind == StandardOutput::file) {
    const std::string name = output_file_of(getpid());
    std::ifstream file(name, std::ios::binary);
    outcome.output.assign(std::istreambuf_iterator<char>(file), {});
    std::remove(name.c_str());
  }
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}


TerminalOutcome run_modinv_in_terminal(const TerminalLaunch& launch) {
  int terminal = -1, terminal_side = -1;
  check(openpty(&terminal, &terminal_side, nullptr, nullptr, nullptr) == 0, "openpty");
  int input[2], output[2], errors[2];
  open_pipes(input, output, errors);
  const pid_t child = fork();
  check(child >= 0, "fork");
  if (child == 0) {
    setsid();
    ioctl(terminal_side, TIOCSCTTY, 0);
    dup2(launch.stdin_on_terminal ? terminal_side : input[0], STDIN_FILENO);
    dup2(launch.stdout_on_terminal ? terminal_side : output[1], STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    close(terminal);
    close(terminal_side);
    clearenv();
    for (const std::string& variable : launch.environment) {
      putenv(const_cast<char*>(variable.c_str()));
    }
    execl(MODINV_BINARY, "modinv", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(terminal_side);
  close(input[0]);
  close(output[1]);
  close(errors[1]);

  // Keystrokes go to whichever of the terminal and the pipe is standard input. At a terminal
  // they are typed once the first prompt shows, as a person would: keys typed before the
  // program has set up its terminal go through the kernel's line editing instead.
  const int typing = launch.stdin_on_terminal ? terminal : input[1];
  bool typed = false;
  const auto type_keys = [&] {
    check(write(typing, launch.keystrokes.data(), launch.keystrokes.size()) ==
              static_cast<ssize_t>(launch.keystrokes.size()),
          "typing");
    close(input[1]);
    typed = true;
  };
  if (!launch.stdin_on_terminal) type_keys();

  TerminalOutcome outcome;
  int fds[3] = {terminal, output[0], errors[0]};
  std::string* sinks[3] = {&outcome.screen, &outcome.output, &outcome.errors};
  int open_count = 3;
  while (open_count > 0) {
    if (!typed && (outcome.screen + outcome.output + outcome.errors).find("：") != std::string::npos) {
      type_keys();
    }
    pollfd polled[3];
    for (int i = 0; i < 3; ++i) polled[i] = {fds[i], POLLIN, 0};
    if (poll(polled, 3, 10'000) <= 0) break;  // a hung child fails the test, not the suite
    for (int i = 0; i < 3; ++i) {
      if (fds[i] < 0 || polled[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t got = read(fds[i], buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i]);
        fds[i] = -1;
        --open_count;
      }
    }
  }
  for (const int fd : fds) {
    if (fd >= 0) close(fd);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace modinv::testing

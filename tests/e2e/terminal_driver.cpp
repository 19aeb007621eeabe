#include "e2e/terminal_driver.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace modinv::testing {
namespace {

// Only guards against a hung program; no test depends on how fast anything is.
constexpr int patience_ms = 20'000;

}  // namespace

TerminalDriver::TerminalDriver(const std::vector<std::string>& environment) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  int error_side = -1;
  if (openpty(&input_terminal_, &input_side_, nullptr, nullptr, &size) != 0 ||
      openpty(&error_terminal_, &error_side, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty");
  }
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork");
  if (child_ == 0) {
    setsid();
    ioctl(input_side_, TIOCSCTTY, 0);  // Ctrl-C typed there reaches the program
    dup2(input_side_, STDIN_FILENO);
    dup2(input_side_, STDOUT_FILENO);
    dup2(error_side, STDERR_FILENO);
    close(input_side_);
    close(input_terminal_);
    close(error_terminal_);
    clearenv();
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    execl(MODINV_BINARY, "modinv", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(error_side);
}

TerminalDriver::~TerminalDriver() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  close(input_side_);
  close(input_terminal_);
  close(error_terminal_);
}

bool TerminalDriver::collect(int milliseconds) {
  pollfd polled[2] = {{input_terminal_, POLLIN, 0}, {error_terminal_, POLLIN, 0}};
  if (poll(polled, 2, milliseconds) <= 0) return false;
  bool got_any = false;
  for (int i = 0; i < 2; ++i) {
    if ((polled[i].revents & POLLIN) == 0) continue;
    char buffer[65536];
    const ssize_t got = read(polled[i].fd, buffer, sizeof buffer);
    if (got <= 0) continue;
    (i == 0 ? results_ : drawn_).append(buffer, static_cast<std::size_t>(got));
    got_any = true;
  }
  return got_any;
}

bool TerminalDriver::wait_for(std::string_view prompt) {
  // The editor redraws a prompt while a line is edited, so only what comes after the last
  // prompt waited for counts.
  std::size_t found;
  while ((found = drawn_.find(prompt, searched_up_to_)) == std::string::npos) {
    if (!collect(patience_ms)) return false;
  }
  searched_up_to_ = found + prompt.size();
  // The editor may draw its prompt a moment before it takes the terminal out of line mode;
  // keys typed in that moment would reach the kernel's line editing instead of it.
  for (int waited = 0; waited < patience_ms; ++waited) {
    termios modes{};
    tcgetattr(input_side_, &modes);
    if ((modes.c_lflag & ICANON) == 0) return true;
    collect(1);
  }
  return false;
}

void TerminalDriver::type(std::string_view keys) {
  // The program echoes while it reads: drain its output between writes, or a long paste
  // would fill both terminals and stall.
  fcntl(input_terminal_, F_SETFL, fcntl(input_terminal_, F_GETFL) | O_NONBLOCK);
  while (!keys.empty()) {
    const ssize_t written = write(input_terminal_, keys.data(), keys.size());
    if (written > 0) {
      keys.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno != EAGAIN) {
      throw std::runtime_error("typing");
    } else {
      pollfd polled[3] = {{input_terminal_, POLLOUT, 0},
                          {input_terminal_, POLLIN, 0},
                          {error_terminal_, POLLIN, 0}};
      if (poll(polled, 3, patience_ms) <= 0) throw std::runtime_error("typing stalled");
    }
    collect(0);
  }
}

TerminalEnding TerminalDriver::finish() {
  TerminalEnding ending;
  int status = 0;
  for (int waited = 0; waitpid(child_, &status, WNOHANG) == 0 && waited < patience_ms; waited += 10) {
    collect(10);
  }
  while (collect(50)) {
  }
  if (waitpid(child_, &status, WNOHANG) == 0) {
    kill(child_, SIGKILL);
    waitpid(child_, &status, 0);
  }
  child_ = -1;
  if (WIFEXITED(status)) ending.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  termios modes{};
  ending.terminal_restored = tcgetattr(input_side_, &modes) == 0 &&
                             (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
  for (std::size_t at = results_.find("\r\n"); at != std::string::npos;
       at = results_.find("\r\n", at)) {
    results_.erase(at, 1);
  }
  ending.results = results_;
  ending.drawn = drawn_;
  return ending;
}

}  // namespace modinv::testing

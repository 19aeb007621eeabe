#include "e2e/terminal_driver.hpp"

#include "e2e/launcher.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace modinv::testing {
namespace {

// Only guards against a hung program; no test depends on how fast anything is.
constexpr int patience_ms = 20'000;

void make_pipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
}

std::string without_carriage_returns(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

}  // namespace

TerminalDriver::TerminalDriver(const TerminalSetup& setup)
    : without_line_editor_(setup.without_line_editor) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = setup.columns;
  int error_side = -1;
  if (openpty(&input_terminal_, &input_side_, nullptr, nullptr, &size) != 0 ||
      openpty(&error_terminal_, &error_side, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty");
  }
  // Our sides of the terminals stay out of the program: one there would keep a terminal from
  // hanging up when ours is closed.
  for (const int fd : {input_terminal_, error_terminal_}) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  int input_ends[2] = {-1, -1};
  int output_ends[2] = {-1, -1};
  int error_ends[2] = {-1, -1};
  if (setup.piped_input) make_pipe(input_ends);
  if (setup.standard_output == Place::pipe) make_pipe(output_ends);
  if (setup.standard_error == Place::pipe) make_pipe(error_ends);
  const auto program_side = [&](Place place, int pipe_end) {
    switch (place) {
      case Place::input_terminal: return input_side_;
      case Place::error_terminal: return error_side;
      case Place::pipe: return pipe_end;
    }
    return -1;
  };
  ChildSetup child;
  child.stdin_fd = setup.piped_input ? input_ends[0] : input_side_;
  child.stdout_fd = program_side(setup.standard_output, output_ends[1]);
  child.stderr_fd = program_side(setup.standard_error, error_ends[1]);
  child.environment = setup.environment;
  child.own_terminal = !setup.piped_input;
  child.shell_command = setup.shell_command;
  child_ = start_modinv(child);
  close(error_side);
  for (const int end : {input_ends[0], output_ends[1], error_ends[1]}) {
    if (end >= 0) close(end);
  }
  if (setup.piped_input) {
    // Small enough for the pipe's buffer: written at once, then the input ends.
    if (write(input_ends[1], setup.piped_input->data(), setup.piped_input->size()) !=
        static_cast<ssize_t>(setup.piped_input->size())) {
      throw std::runtime_error("piped input");
    }
    close(input_ends[1]);
  }
  output_pipe_ = output_ends[0];
  error_pipe_ = error_ends[0];

  // The prompts go to standard error when standard input and output are both terminals.
  const bool prompts_on_error = setup.standard_output != Place::pipe;
  const Place prompt_place = prompts_on_error ? setup.standard_error : setup.standard_output;
  switch (prompt_place) {
    case Place::input_terminal: prompts_ = &input_screen_; break;
    case Place::error_terminal: prompts_ = &drawn_; break;
    case Place::pipe: prompts_ = prompts_on_error ? &piped_errors_ : &piped_output_; break;
  }
}

TerminalDriver::~TerminalDriver() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  for (const int fd : {input_side_, input_terminal_, error_terminal_, output_pipe_, error_pipe_}) {
    if (fd >= 0) close(fd);
  }
}

bool TerminalDriver::collect(int milliseconds) {
  const int fds[4] = {input_terminal_, error_terminal_, output_pipe_, error_pipe_};
  std::string* const sinks[4] = {&input_screen_, &drawn_, &piped_output_, &piped_errors_};
  pollfd polled[4];
  for (int i = 0; i < 4; ++i) polled[i] = {fds[i], POLLIN, 0};
  if (poll(polled, 4, milliseconds) <= 0) return false;
  bool got_any = false;
  for (int i = 0; i < 4; ++i) {
    if ((polled[i].revents & (POLLIN | POLLHUP)) == 0) continue;
    char buffer[65536];
    const ssize_t got = read(fds[i], buffer, sizeof buffer);
    if (got <= 0) continue;
    sinks[i]->append(buffer, static_cast<std::size_t>(got));
    got_any = true;
  }
  return got_any;
}

bool TerminalDriver::wait_for(std::string_view prompt) {
  // The editor redraws a prompt while a line is edited, so only what comes after the last
  // prompt waited for counts.
  std::size_t found;
  while ((found = prompts_->find(prompt, searched_up_to_)) == std::string::npos) {
    if (!collect(patience_ms)) return false;
  }
  searched_up_to_ = found + prompt.size();
  if (without_line_editor_) return true;
  // The prompt may show a moment before the program takes the terminal out of line mode; keys
  // typed in that moment would reach the kernel's line editing instead of it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!in_line_mode()) return true;
    collect(1);
  }
  return false;
}

bool TerminalDriver::wait_for_drawn(std::string_view text) {
  std::size_t found;
  while ((found = drawn_.find(text, drawn_searched_up_to_)) == std::string::npos) {
    if (!collect(patience_ms)) return false;
  }
  drawn_searched_up_to_ = found + text.size();
  return true;
}

bool TerminalDriver::in_line_mode() const {
  termios modes{};
  tcgetattr(input_side_, &modes);
  return (modes.c_lflag & ICANON) != 0;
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
      pollfd polled[5] = {{input_terminal_, POLLOUT, 0},
                          {input_terminal_, POLLIN, 0},
                          {error_terminal_, POLLIN, 0},
                          {output_pipe_, POLLIN, 0},
                          {error_pipe_, POLLIN, 0}};
      if (poll(polled, 5, patience_ms) <= 0) throw std::runtime_error("typing stalled");
    }
    collect(0);
  }
}

void TerminalDriver::hang_up() {
  // Closing the last descriptor of its other side hangs the terminal up.
  close(input_terminal_);
  input_terminal_ = -1;
}

void TerminalDriver::resize(unsigned short columns) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  // Both stand for one window. The kernel tells the foreground job of standard input's.
  ioctl(error_terminal_, TIOCSWINSZ, &size);
  ioctl(input_terminal_, TIOCSWINSZ, &size);
}

void TerminalDriver::signal_program(int signal_number) {
  // Under a shell, the program is the shell's one child (under an emulator, named after it).
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    pid_t parent = 0;
    if (stat >> pid >> name >> state >> parent && parent == child_) {
      kill(std::stoi(pid), signal_number);
      return;
    }
  }
  kill(child_, signal_number);
}

TerminalEnding TerminalDriver::finish() {
  TerminalEnding ending;
  ChildEnd end;
  // Counted in time, not in rounds: a round ends early whenever output arrives.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  while (!has_ended(child_, end) && std::chrono::steady_clock::now() < deadline) collect(10);
  while (collect(50)) {
  }
  if (end.exit_status < 0 && end.signal == 0) end = wait_for_end(child_, 0);
  child_ = -1;
  ending.exit_status = end.exit_status;
  ending.signal = end.signal;
  termios modes{};
  ending.terminal_restored = tcgetattr(input_side_, &modes) == 0 && (modes.c_lflag & ICANON) != 0 &&
                             (modes.c_lflag & ECHO) != 0;
  // Whatever the program's side could still read was typed and never taken.
  fcntl(input_side_, F_SETFL, fcntl(input_side_, F_GETFL) | O_NONBLOCK);
  char buffer[4096];
  for (ssize_t got; (got = read(input_side_, buffer, sizeof buffer)) > 0;) {
    ending.left_unread.append(buffer, static_cast<std::size_t>(got));
  }
  ending.results = without_carriage_returns(output_pipe_ >= 0 ? piped_output_ : input_screen_);
  ending.drawn = drawn_;
  ending.errors = piped_errors_;
  return ending;
}

}  // namespace modinv::testing

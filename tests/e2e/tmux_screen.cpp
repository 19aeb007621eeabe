/*
 * Drives a private tmux server by running one shell command per action and reading back what that
 * command prints. The constructor starts a detached session and has tmux append the pane's raw
 * output to a file, so a test can look at the drawn cells through screen() while wait_for_redraw()
 * searches the bytes behind them. The waits poll every 20 ms until a deadline of five seconds.
 * resize() leaves the width and an output mark that wait_for_redraw() compares against, so it has
 * to come first.
 */
#include "e2e/tmux_screen.hpp"

#include "support/concatenated.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace modinv::testing {
namespace {

// Only guards against a program that never draws what is expected.
constexpr auto patience = std::chrono::seconds(5);

/// `text` quoted for sh.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: a'b becomes 'a'\''b'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string trimmed_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Together with the process id this keeps socket and file names apart, both for several screens in
// one process and for test processes running at once.
int socket_count = 0;

}  // namespace

std::string shown(const Screen& screen) {
  std::string out;
  for (const std::string& row : screen.rows) out += "|" + row + "\n";
  return out + "cursor at column " + std::to_string(screen.cursor_column) + ", row " +
         std::to_string(screen.cursor_row) + "\n";
}

bool TmuxScreen::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxScreen::TmuxScreen(const std::vector<std::string>& environment, const std::string& command,
                       int columns, int rows)
    : socket_("modinv-test-" + std::to_string(getpid()) + "-" + std::to_string(++socket_count)),
      output_file_(concatenated({std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp",
                                 "/", socket_, ".out"})) {
  // env -i starts from an empty environment, so nothing set for the test or the tmux server
  // reaches the program.
  std::string program = "env -i";
  for (const std::string& variable : environment) {
    program += ' ';
    program += quoted(variable);
  }
  program += concatenated({" MODINV=", quoted(MODINV_BINARY), " sh -c ", quoted(command)});
  // The program is quoted a second time here, since the shell that popen starts strips one level
  // before tmux sees it. -f /dev/null keeps a user's tmux configuration from changing the results.
  tmux(concatenated({"-f /dev/null new-session -d -x ", std::to_string(columns), " -y ",
                     std::to_string(rows), " ", quoted(program)}));
  tmux("pipe-pane -O " + quoted("cat >> " + quoted(output_file_)));
}

TmuxScreen::~TmuxScreen() {
  tmux("kill-server");
  std::remove(output_file_.c_str());
}

std::string TmuxScreen::tmux(const std::string& arguments) {
  const std::string command = "tmux -L " + socket_ + " " + arguments + " 2>/dev/null";
  std::FILE* const pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen tmux");
  std::string out;
  std::array<char, 4096> buffer;
  // Reading to the end of the pipe means the tmux command has finished its output before its
  // caller goes on.
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    out.append(buffer.data(), got);
  }
  pclose(pipe);
  return out;
}

// With -l the text is sent as characters: "Enter" arrives as five letters here, but as a key
// through press().
void TmuxScreen::type(const std::string& text) { tmux("send-keys -l " + quoted(text)); }

void TmuxScreen::paste(const std::string& text) {
  // Too long for a command's argument; tmux loads it from a file.
  const std::string file = "/tmp/" + socket_ + "-paste";
  std::FILE* const out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("paste file");
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  tmux("load-buffer " + quoted(file));
  // Without -r, tmux sends each line feed as a carriage return, the byte Enter gives; -d deletes
  // the buffer afterwards.
  tmux("paste-buffer -d");
  std::remove(file.c_str());
}

void TmuxScreen::type_line(const std::string& line) {
  type(line);
  press({"Enter"});
}

void TmuxScreen::press(const std::vector<std::string>& keys) {
  std::string arguments = "send-keys";
  // The names go to the shell unquoted, so they must hold no characters special to it.
  for (const std::string& key : keys) arguments += " " + key;
  tmux(arguments);
}

void TmuxScreen::resize(int columns) {
  columns_asked_ = columns;
  // Taken before tmux is asked to resize, so that whatever the program draws in response lies past
  // this mark.
  output_before_resize_ = output().size();
  tmux("resize-window -x " + std::to_string(columns));
}

bool TmuxScreen::wait_for_redraw() {
  constexpr std::string_view cursor_request = "\x1B[6n";
  const std::string tty = pane_tty();
  // O_NOCTTY keeps the pane's terminal from becoming the test's own controlling terminal.
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool told = false;
  bool drawn = false;
  while (!drawn && std::chrono::steady_clock::now() < deadline) {
    winsize size{};
    told = told || (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col == columns_asked_);
    if (told) {
      // The line is drawn again in one write, after the terminal's answer.
      const std::string written = output();
      // Only a request at or past the mark counts, and something must follow its four bytes: with
      // a mark of 100 and a request at 120, the output must be longer than 124 bytes.
      const std::size_t request = written.rfind(cursor_request);
      drawn = request != std::string::npos && request >= output_before_resize_ &&
              request + cursor_request.size() < written.size();
    }
    if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  close(fd);
  return drawn;
}

pid_t TmuxScreen::pane_process() {
  return static_cast<pid_t>(std::atol(tmux("display-message -p '#{pane_pid}'").c_str()));
}

Screen TmuxScreen::screen() {
  Screen screen;
  std::istringstream rows(tmux("capture-pane -p"));
  for (std::string row; std::getline(rows, row);) screen.rows.push_back(trimmed_right(row));
  while (!screen.rows.empty() && screen.rows.back().empty()) screen.rows.pop_back();
  // tmux counts both from 0, so the top left cell is column 0, row 0.
  std::istringstream cursor(tmux("display-message -p '#{cursor_x} #{cursor_y}'"));
  cursor >> screen.cursor_column >> screen.cursor_row;
  return screen;
}

Screen TmuxScreen::wait_for(const Screen& expected) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const Screen now = screen();
    // The screen is read at least once, and on a timeout the last one is returned, so the test can
    // show how it differs.
    if (now == expected || std::chrono::steady_clock::now() > deadline) return now;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxScreen::wait_for_text(const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& row : screen().rows) {
      // Rows are searched one at a time, so text that wraps onto the next row is not found.
      if (row.find(text) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string TmuxScreen::pane_tty() {
  std::string tty = tmux("display-message -p '#{pane_tty}'");
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  return tty;
}

std::string TmuxScreen::output() const {
  std::ifstream file(output_file_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TmuxScreen::wait_for_editor() {
  const std::string tty = pane_tty();
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool raw = false;
  while (!raw && std::chrono::steady_clock::now() < deadline) {
    termios modes{};
    // The modes belong to the terminal and not to a descriptor, so this separate open sees what
    // the program has set.
    raw = tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
    if (!raw) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  close(fd);
  return raw;
}

}  // namespace modinv::testing

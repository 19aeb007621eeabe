/*
 * Runs a terminal emulator in a child Python process and talks to it over two pipes, one request
 * line at a time. The constructor forks the driver and wraps the parent's pipe ends in stdio
 * streams; the other operations go through ask(), which blocks until a reply line arrives.
 * Requests and replies share one stream pair, so each reply must be read whole before the next
 * request.
 */
#include "e2e/pyte_screen.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace modinv::testing {
namespace {

// Only guards against a program that never draws what is expected.
constexpr auto patience = std::chrono::seconds(5);
constexpr const char* python = "/usr/bin/python3";

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const char byte : bytes) {
    // The cast keeps bytes above 0x7F from becoming negative indices where char is signed: 0xE4
    // gives "e4".
    out += digits[static_cast<unsigned char>(byte) >> 4];
    out += digits[static_cast<unsigned char>(byte) & 0xF];
  }
  return out;
}

}  // namespace

bool PyteScreen::available() {
  return std::system("/usr/bin/python3 -c 'import pyte' >/dev/null 2>&1") == 0;
}

PyteScreen::PyteScreen(const std::vector<std::string>& environment, const std::string& command,
                       int columns, int rows, bool answers) {
  std::vector<std::string> arguments = {python,
                                        MODINV_PYTE_DRIVER,
                                        std::to_string(columns),
                                        std::to_string(rows),
                                        answers ? "1" : "0",
                                        "env",
                                        "-i"};
  // env applies assignments in order, so the MODINV added after these wins over one given here.
  arguments.insert(arguments.end(), environment.begin(), environment.end());
  arguments.insert(arguments.end(), {std::string("MODINV=") + MODINV_BINARY, "sh", "-c", command});
  int requests[2];
  int replies[2];
  if (pipe2(requests, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  driver_ = fork();
  if (driver_ < 0) throw std::runtime_error("fork");
  if (driver_ == 0) {
    // dup2 clears close-on-exec on the copies, so these two survive execv.
    dup2(requests[0], STDIN_FILENO);
    dup2(replies[1], STDOUT_FILENO);
    for (const int fd : {requests[0], requests[1], replies[0], replies[1]}) close(fd);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(python, argv.data());
    // _exit skips the stdio buffers inherited from the parent, which exit would flush a second
    // time.
    _exit(127);
  }
  // While the parent held the write end of replies, a driver that died would never show as end of
  // file and ask() would hang.
  close(requests[0]);
  close(replies[1]);
  to_driver_ = fdopen(requests[1], "w");
  from_driver_ = fdopen(replies[0], "r");
}

PyteScreen::~PyteScreen() {
  std::fclose(to_driver_);
  std::fclose(from_driver_);
  // The driver ends with its standard input; the program in its terminal with the hang-up.
  waitpid(driver_, nullptr, 0);
}

std::string PyteScreen::ask(const std::string& request) {
  std::fputs((request + "\n").c_str(), to_driver_);
  std::fflush(to_driver_);
  std::string line;
  for (int c; (c = std::fgetc(from_driver_)) != EOF && c != '\n';) line += static_cast<char>(c);
  return line;
}

// Hex keeps a newline in the text ("0a") from ending the request early.
void PyteScreen::type(const std::string& text) { ask("type " + hex(text)); }

void PyteScreen::resize(int columns) { ask("resize " + std::to_string(columns)); }

bool PyteScreen::wait_for_redraw() { return ask("redraw") == "ok"; }

Screen PyteScreen::screen() {
  Screen screen;
  std::istringstream head(ask("screen"));
  std::size_t rows = 0;
  head >> screen.cursor_column >> screen.cursor_row >> rows;
  // Rows left unread here would be taken as the reply to the next request.
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line;
    for (int c; (c = std::fgetc(from_driver_)) != EOF && c != '\n';) line += static_cast<char>(c);
    screen.rows.push_back(line);
  }
  return screen;
}

Screen PyteScreen::wait_for(const Screen& expected) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const Screen now = screen();
    // On timeout the last differing screen is returned, so the caller can compare and show it.
    if (now == expected || std::chrono::steady_clock::now() > deadline) return now;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace modinv::testing

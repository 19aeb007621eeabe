// Drives modinv as a person at a terminal would: standard input and output on one
// pseudo-terminal, standard error on another, so that what the program draws on each can be
// told apart.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace modinv::testing {

struct TerminalEnding {
  std::string results;  // what reached the terminal of standard output, line ends as "\n"
  std::string drawn;    // what the program drew on the terminal of standard error
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
  bool terminal_restored = false;  // echo and line mode back on standard input's terminal
};

class TerminalDriver {
 public:
  explicit TerminalDriver(const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8",
                                                                         "TERM=xterm"});
  ~TerminalDriver();
  TerminalDriver(const TerminalDriver&) = delete;
  TerminalDriver& operator=(const TerminalDriver&) = delete;

  /// Waits until `prompt` is drawn after the prompt waited for last and the editor is ready for
  /// keys; false if that never happens.
  bool wait_for(std::string_view prompt);
  /// Types `keys` on the terminal of standard input.
  void type(std::string_view keys);
  /// Waits for the program to end and collects what it wrote.
  TerminalEnding finish();

 private:
  /// Reads what is ready on either terminal, waiting up to `milliseconds`; false when nothing came.
  bool collect(int milliseconds);

  int input_terminal_ = -1;  // our side of standard input and output
  int input_side_ = -1;      // the program's side, kept open so its modes can be read at the end
  int error_terminal_ = -1;  // our side of standard error
  pid_t child_ = -1;
  std::string results_;
  std::string drawn_;
  std::size_t searched_up_to_ = 0;
};

}  // namespace modinv::testing

// Drives modinv as a person at a terminal would: standard input on a pseudo-terminal, standard
// output and standard error on that terminal, on a second one or on pipes, so that what the
// program writes to each can be told apart.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modinv::testing {

/// Where a standard stream of the program goes.
enum class Place { input_terminal, error_terminal, pipe };

struct TerminalSetup {
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "TERM=xterm"};
  /// Standard input is the first terminal, unless this is set: then it is a pipe that gives
  /// these bytes and ends.
  std::optional<std::string> piped_input;
  Place standard_output = Place::input_terminal;
  Place standard_error = Place::error_terminal;
  /// Run through `sh -c` with this command, in which $MODINV names the program; empty to run
  /// the program itself.
  std::string shell_command;
  unsigned short columns = 80;
  /// The program has no line editor to be had and reads the terminal in the kernel's line mode:
  /// after a prompt, the terminal is not waited for to leave it.
  bool without_line_editor = false;
};

struct TerminalEnding {
  std::string results;   // what reached standard output, line ends as "\n"
  std::string drawn;     // what reached the second terminal
  std::string errors;    // what reached standard error through a pipe
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
  bool terminal_restored = false;  // echo and line mode back on standard input's terminal
  std::string left_unread;         // typed input still waiting on the terminal at the end
};

class TerminalDriver {
 public:
  explicit TerminalDriver(const TerminalSetup& setup = {});
  ~TerminalDriver();
  TerminalDriver(const TerminalDriver&) = delete;
  TerminalDriver& operator=(const TerminalDriver&) = delete;

  /// Waits until `prompt` shows, on whichever stream carries the prompts, after the prompt
  /// waited for last; false if that never happens.
  bool wait_for(std::string_view prompt);
  /// Waits until `text` is drawn on the second terminal, after what was waited for there last;
  /// false if that never happens.
  bool wait_for_drawn(std::string_view text);
  /// Types `keys` on the terminal of standard input.
  void type(std::string_view keys);
  /// Hangs up the terminal of standard input, as when the window it is shown in closes.
  void hang_up();
  /// Gives the terminal a new width; the program learns of it as from a window resize.
  void resize(unsigned short columns);
  /// Whether the terminal of standard input is in the kernel's line mode now.
  bool in_line_mode() const;
  /// Sends `signal_number` to the program itself, also when a shell runs it.
  void signal_program(int signal_number);
  /// Waits for the program to end and collects what it wrote.
  TerminalEnding finish();

 private:
  /// Reads what is ready on any stream, waiting up to `milliseconds`; false when nothing came.
  bool collect(int milliseconds);

  int input_terminal_ = -1;  // our side of standard input's terminal
  int input_side_ = -1;      // the program's side, kept open so its modes can be read at the end
  int error_terminal_ = -1;  // our side of the second terminal
  int output_pipe_ = -1;     // our end of standard output when that is a pipe
  int error_pipe_ = -1;      // our end of standard error when that is a pipe
  pid_t child_ = -1;
  std::string input_screen_;
  std::string drawn_;
  std::string piped_output_;
  std::string piped_errors_;
  const std::string* prompts_ = nullptr;  // the one of the above that carries the prompts
  std::size_t searched_up_to_ = 0;
  std::size_t drawn_searched_up_to_ = 0;
  bool without_line_editor_ = false;
};

}  // namespace modinv::testing

// Runs the real modinv binary with chosen standard streams, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace modinv::testing {

enum class StandardInput { pipe, closed, directory, zeros };
enum class StandardOutput { pipe, full_device, pipe_closed_by_reader, file };

struct Launch {
  std::string input;  // written to a standard-input pipe, which is then closed
  StandardInput stdin_kind = StandardInput::pipe;
  StandardOutput stdout_kind = StandardOutput::pipe;
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
  bool interrupt_after_input = false;  // send SIGINT once all input is written
  // Surroundings a parent may leave: limits, and descriptors set non-blocking.
  std::size_t address_space_limit = 0;  // bytes; 0 for none
  std::size_t file_size_limit = 0;      // bytes, for StandardOutput::file; 0 for none
  bool nonblocking_stdin = false;
  bool nonblocking_stdout = false;
  int pause_before_io_ms = 0;  // before the first input is written and the first output read
};

struct Outcome {
  std::string output;  // standard output, whether a pipe or a file
  std::string errors;  // standard error
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
  long peak_memory_kib = 0;
};

/// Runs modinv to its end, feeding its input while collecting both outputs.
Outcome run_modinv(const Launch& launch);

struct TerminalLaunch {
  std::string keystrokes;  // typed into the terminal
  bool stdin_on_terminal = true;
  bool stdout_on_terminal = true;
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
};

struct TerminalOutcome {
  std::string screen;  // everything the terminal showed, echo included
  std::string output;  // standard output, when it is a pipe
  std::string errors;  // standard error, always a pipe here
  int exit_status = -1;
};

/// Runs modinv with a pseudo-terminal on the chosen streams; standard error stays a pipe, so
/// that what goes there can be told apart from standard output.
TerminalOutcome run_modinv_in_terminal(const TerminalLaunch& launch);

}  // namespace modinv::testing

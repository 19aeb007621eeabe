// Runs the real modinv binary with chosen standard streams and surroundings, for end-to-end
// tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace modinv::testing {

enum class StandardInput {
  pipe,
  file,
  closed,
  directory,
  zeros,
  write_only_file,
  fifo,  // a FIFO holding the input (up to a pipe's capacity), open both ways as `<> p`
};
enum class StandardOutput {
  pipe,
  full_device,
  pipe_closed_by_reader,
  file,
  small_file_system,        // a file on a tmpfs of its own, if one can be mounted, which holds
                            // small_file_system_bytes
  input_file_appended,      // the input file again, as `< f >> f`
  input_file_rewritten,     // the input file again, as `< f 1<> f`
  file_rewritten_in_place,  // a file that holds `output_file_start`, as `1<> f`
  small_file_system_rewritten_in_place,  // on such a tmpfs, a file that holds a hole longer
                                         // than the tmpfs and then `output_file_start`, as
                                         // `1<> f`: filling the hole fills the tmpfs
  input_descriptor,  // standard input itself, open for both, as `<> f >&0` or `<> p >&0`
  read_only_file,    // a file open for reading only, as `1< f`
};

inline constexpr std::size_t small_file_system_bytes = 64 << 10;

struct Launch {
  std::string input;  // written to a standard-input pipe, which is then closed, or to a file
  StandardInput stdin_kind = StandardInput::pipe;
  StandardOutput stdout_kind = StandardOutput::pipe;
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
  bool interrupt_after_input = false;  // send SIGINT once all input is written
  // Surroundings a parent may leave: limits, and descriptors set non-blocking.
  std::size_t address_space_limit = 0;  // bytes; 0 for none
  std::size_t file_size_limit = 0;      // bytes, for StandardOutput::file; 0 for none
  // What the output file (StandardOutput::file or small_file_system) holds before modinv starts;
  // when it holds anything, modinv appends to it, as `>>` has it.
  std::string output_file_start;
  // Run through `sh -c` with this command, in which $MODINV names the program; empty to run the
  // program itself.
  std::string shell_command;
  std::size_t stack_limit = 0;  // bytes; 0 for the test's own
  // The user's processes and threads, as `ulimit -u`; 0 for no limit. Root is not held to it:
  // run by root, the program then runs as nobody.
  int process_limit = 0;
  bool nonblocking_stdin = false;
  bool nonblocking_stdout = false;
  bool sigpipe_ignored = false;  // as `trap '' PIPE` leaves it, rather than at its default
  int pause_before_io_ms = 0;    // before the first input is written and the first output read
};

struct Outcome {
  // Standard output, whether a pipe or a file; for the kinds that are the input too, what the
  // input file, or the FIFO, holds at the end.
  std::string output;
  std::string errors;    // standard error
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
  long peak_memory_kib = 0;
  bool timed_out = false;
  std::string not_run;  // why the surroundings could not be made; empty when it ran
};

/// Runs modinv to its end, feeding its input while collecting both outputs; a program still
/// running after two minutes is killed and the outcome says so.
Outcome run_modinv(const Launch& launch);

/// The most memory a running modinv has had, in bytes.
struct MemoryPeaks {
  std::size_t address_space = 0;  // mapped (VmPeak), what an address-space limit bounds
  std::size_t resident = 0;       // touched (VmHWM), which address space only reserved is not
  std::size_t resident_now = 0;   // touched and still held (VmRSS)
};

/// The peaks of modinv, and what it holds now, once it has written `output`, the whole of what it
/// writes for `launch.input` before it waits for more input; its input is then closed and it ends.
/// Only the input, environment and limits of `launch` apply. Zeros when that output does not come
/// or the figures cannot be read.
MemoryPeaks memory_peaks(const Launch& launch, const std::string& output);

/// The address space (bytes) modinv holds once started, in `launch`'s environment (UTF-8 or C)
/// and stack limit, measured as it waits for its first answer. It differs from machine to
/// machine (the C library maps a locale archive whole, tens of MB where many locales are
/// generated), so an address-space limit is this plus what the test means to leave.
std::size_t startup_address_space(const Launch& launch);

}  // namespace modinv::testing

#include "e2e/child_process.hpp"

#include "e2e/launcher.hpp"
#include "support/prompts.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace modinv::testing {
namespace {

constexpr int patience_seconds = 120;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

int make_pipe(int ends[2]) { return pipe2(ends, O_CLOEXEC); }

/// A scratch file named after this test process, so that tests running at once never share one.
std::string scratch_file(const char* purpose) {
  return "/tmp/modinv-test-" + std::string(purpose) + "-" + std::to_string(getpid());
}

std::string read_file(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

/// A tmpfs mounted for one run, which a little output fills; unmounted when done.
class SmallFileSystem {
 public:
  SmallFileSystem() : folder_(scratch_file("tmpfs")) {
    mounted_ = mkdir(folder_.c_str(), 0700) == 0 &&
               mount("tmpfs", folder_.c_str(), "tmpfs", 0,
                     ("size=" + std::to_string(small_file_system_bytes)).c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount(folder_.c_str());
    rmdir(folder_.c_str());
  }
  bool mounted() const { return mounted_; }
  std::string file() const { return folder_ + "/output"; }

 private:
  std::string folder_;
  bool mounted_;
};

/// In the child, just before the program starts: the limits and descriptor flags of `launch`.
void set_surroundings(const Launch& launch) {
  if (launch.nonblocking_stdin)
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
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
  limit(RLIMIT_STACK, launch.stack_limit);
  if (launch.process_limit > 0) {
    const uid_t nobody = 65534;
    if (geteuid() == 0)
      check(setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0,
            "becoming nobody");
    limit(RLIMIT_NPROC, static_cast<std::size_t>(launch.process_limit));
  }
  // Signals that dump a core end the program in some tests: no core is wanted.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  if (launch.sigpipe_ignored) signal(SIGPIPE, SIG_IGN);
}

/// The memory peaks of a running process, as its status in /proc gives them (in kB).
MemoryPeaks memory_peaks_of(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  MemoryPeaks peaks;
  std::string line;
  while (std::getline(status, line)) {
    const auto figure = [&line](const char* name, std::size_t& bytes) {
      const std::size_t length = std::char_traits<char>::length(name);
      if (line.compare(0, length, name) == 0) bytes = std::stoul(line.substr(length)) * 1024;
    };
    figure("VmPeak:", peaks.address_space);
    figure("VmHWM:", peaks.resident);
    figure("VmRSS:", peaks.resident_now);
  }
  return peaks;
}

}  // namespace

MemoryPeaks memory_peaks(const Launch& launch, const std::string& output) {
  int input[2], from_child[2];
  check(make_pipe(input) == 0 && make_pipe(from_child) == 0, "pipe");
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ChildSetup setup;
  setup.environment = launch.environment;
  setup.stdin_fd = input[0];
  setup.stdout_fd = from_child[1];
  setup.stderr_fd = nowhere;
  setup.prepare = [&launch] { set_surroundings(launch); };
  const pid_t child = start_modinv(setup);
  close(input[0]);
  close(from_child[1]);
  close(nowhere);
  signal(SIGPIPE, SIG_IGN);
  fcntl(input[1], F_SETFL, fcntl(input[1], F_GETFL) | O_NONBLOCK);
  std::string seen;
  std::size_t fed = 0;
  MemoryPeaks peaks;
  const std::time_t deadline = std::time(nullptr) + patience_seconds;
  // modinv writes out what it has before it waits for more input, and only then: the whole
  // output seen means it is waiting, its peak behind it.
  while (std::time(nullptr) < deadline) {
    if (seen == output) {
      peaks = memory_peaks_of(child);
      break;
    }
    if (output.compare(0, seen.size(), seen) != 0) break;
    pollfd fds[2] = {{from_child[0], POLLIN, 0},
                     {fed < launch.input.size() ? input[1] : -1, POLLOUT, 0}};
    check(poll(fds, 2, 1000) >= 0 || errno == EINTR, "poll");
    if (fds[0].revents != 0) {
      char buffer[65536];
      const ssize_t got = read(from_child[0], buffer, sizeof buffer);
      if (got <= 0) break;  // it ended
      seen.append(buffer, static_cast<std::size_t>(got));
    }
    if ((fds[1].revents & POLLOUT) != 0) {
      const ssize_t written = write(input[1], launch.input.data() + fed, launch.input.size() - fed);
      if (written > 0) fed += static_cast<std::size_t>(written);
    }
  }
  // The input ends: modinv ends as after any batch.
  close(input[1]);
  close(from_child[0]);
  wait_for_end(child, static_cast<int>(std::max<std::time_t>(1, deadline - std::time(nullptr))));
  return peaks;
}

namespace {

/// The files a run may use, removed when it is done: the input as a file or a FIFO, and the
/// output as a file, on a small file system of its own if the launch asks for one.
struct ScratchFiles {
  std::string input = scratch_file("input");
  std::string output = scratch_file("output");
  std::optional<SmallFileSystem> small_file_system;

  ScratchFiles() = default;
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;
  ~ScratchFiles() {
    std::remove(input.c_str());
    std::remove(output.c_str());
  }
};

/// This side's ends of the child's standard streams; -1 where there is none, or no longer.
struct ParentEnds {
  int input = -1;   // feeds standard input, a pipe
  int output = -1;  // drains standard output, a pipe
  int errors = -1;  // drains standard error, a pipe
  int fifo = -1;    // the FIFO that is standard input, kept open to be read at the end
};

/// The child's standard input as `launch` asks for it; `pipe_end` is the read end of a pipe.
int child_input(const Launch& launch, const std::string& input_file, int pipe_end) {
  switch (launch.stdin_kind) {
    case StandardInput::pipe: return pipe_end;
    case StandardInput::file: {
      std::ofstream(input_file, std::ios::binary) << launch.input;
      const int mode = launch.stdout_kind == StandardOutput::input_descriptor ? O_RDWR : O_RDONLY;
      return open(input_file.c_str(), mode | O_CLOEXEC);
    }
    case StandardInput::closed: return -1;
    case StandardInput::directory: return open("/", O_RDONLY | O_CLOEXEC);
    case StandardInput::zeros: return open("/dev/zero", O_RDONLY | O_CLOEXEC);
    case StandardInput::write_only_file:
      return open(input_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    case StandardInput::fifo: {
      // Open both ways, which waits for no other end, and holding the input before modinv starts.
      check(mkfifo(input_file.c_str(), 0600) == 0, "mkfifo");
      const int fifo = open(input_file.c_str(), O_RDWR | O_CLOEXEC);
      check(fifo >= 0, "fifo");
      check(write(fifo, launch.input.data(), launch.input.size()) ==
                static_cast<ssize_t>(launch.input.size()),
            "fifo write");
      return fifo;
    }
  }
  return -1;
}

/// The child's standard output as `launch` asks for it, given its standard input
/// `child_stdin`; `pipe_end` is the write end of a pipe.
int child_output(const Launch& launch, const ScratchFiles& files, int child_stdin, int pipe_end) {
  switch (launch.stdout_kind) {
    case StandardOutput::pipe:
    case StandardOutput::pipe_closed_by_reader: return pipe_end;
    case StandardOutput::full_device: return open("/dev/full", O_WRONLY | O_CLOEXEC);
    case StandardOutput::file:
    case StandardOutput::small_file_system:
      std::ofstream(files.output, std::ios::binary) << launch.output_file_start;
      return open(files.output.c_str(),
                  O_WRONLY | O_CLOEXEC | (launch.output_file_start.empty() ? O_TRUNC : O_APPEND));
    case StandardOutput::read_only_file:
      std::ofstream(files.output, std::ios::binary) << "";
      return open(files.output.c_str(), O_RDONLY | O_CLOEXEC);
    case StandardOutput::input_file_appended:
      return open(files.input.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    case StandardOutput::file_rewritten_in_place:
      std::ofstream(files.output, std::ios::binary) << launch.output_file_start;
      return open(files.output.c_str(), O_WRONLY | O_CLOEXEC);
    case StandardOutput::small_file_system_rewritten_in_place: {
      std::ofstream file(files.output, std::ios::binary);
      file.seekp(2 * small_file_system_bytes);
      file << launch.output_file_start;
      file.close();
      return open(files.output.c_str(), O_WRONLY | O_CLOEXEC);
    }
    case StandardOutput::input_file_rewritten:
      return open(files.input.c_str(), O_WRONLY | O_CLOEXEC);
    case StandardOutput::input_descriptor: return fcntl(child_stdin, F_DUPFD_CLOEXEC, 0);
  }
  return -1;
}

/// Starts modinv with the standard streams and surroundings `launch` asks for, and keeps this
/// side's ends of them in `ends`.
pid_t start_with_streams(const Launch& launch, const ScratchFiles& files, ParentEnds& ends) {
  int input[2], output[2], errors[2];
  check(make_pipe(input) == 0 && make_pipe(output) == 0 && make_pipe(errors) == 0, "pipe");
  ChildSetup setup;
  setup.environment = launch.environment;
  setup.shell_command = launch.shell_command;
  setup.stderr_fd = errors[1];
  setup.stdin_fd = child_input(launch, files.input, input[0]);
  setup.stdout_fd = child_output(launch, files, setup.stdin_fd, output[1]);
  setup.prepare = [&launch] { set_surroundings(launch); };
  const pid_t child = start_modinv(setup);
  close(input[0]);
  close(output[1]);
  close(errors[1]);
  // A FIFO stays open here too, so that what it holds outlives the program, to be read at the end.
  ends.fifo = launch.stdin_kind == StandardInput::fifo ? setup.stdin_fd : -1;
  if (setup.stdin_fd >= 0 && setup.stdin_fd != input[0] && setup.stdin_fd != ends.fifo) {
    close(setup.stdin_fd);
  }
  if (setup.stdout_fd >= 0 && setup.stdout_fd != output[1]) close(setup.stdout_fd);
  ends.input = input[1];
  ends.output = output[0];
  ends.errors = errors[0];
  if (launch.stdout_kind == StandardOutput::pipe_closed_by_reader) {
    close(ends.output), ends.output = -1;
  }
  return child;
}

/// Reads what `fd` has into `text`; at its end closes it and sets it to -1.
void drain(int& fd, std::string& text) {
  char buffer[65536];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  } else {
    close(fd), fd = -1;
  }
}

/// Writes what `fd` takes of `input` past `fed`; once all is written, or writing fails, closes
/// it and sets it to -1.
void feed(int& fd, std::string_view input, std::size_t& fed) {
  const ssize_t written = write(fd, input.data() + fed, input.size() - fed);
  if (written > 0) fed += static_cast<std::size_t>(written);
  const bool failed = written < 0 && errno != EAGAIN;
  if (failed || fed == input.size()) close(fd), fd = -1;
}

/// Feeds the child's input and drains its outputs until both outputs end and the input is all
/// written or refused, or the deadline passes; then closes the pipes' ends.
void pump_streams(const Launch& launch, pid_t child, ParentEnds& ends, std::time_t deadline,
                  Outcome& outcome) {
  // The child may stop reading early, or fill a pipe before it reads on: feed and drain at once,
  // never blocking on its input while it may be blocked on output not read yet.
  signal(SIGPIPE, SIG_IGN);
  if (launch.input.empty() || launch.stdin_kind != StandardInput::pipe) {
    close(ends.input), ends.input = -1;
  }
  if (ends.input >= 0) fcntl(ends.input, F_SETFL, fcntl(ends.input, F_GETFL) | O_NONBLOCK);
  std::size_t fed = 0;
  bool interrupted = false;
  while ((ends.output >= 0 || ends.errors >= 0 || ends.input >= 0) &&
         std::time(nullptr) < deadline) {
    pollfd fds[3] = {{ends.output, POLLIN, 0}, {ends.errors, POLLIN, 0}, {ends.input, POLLOUT, 0}};
    check(poll(fds, 3, 1000) >= 0 || errno == EINTR, "poll");
    if (fds[0].fd >= 0 && fds[0].revents != 0) drain(ends.output, outcome.output);
    if (fds[1].fd >= 0 && fds[1].revents != 0) drain(ends.errors, outcome.errors);
    if (ends.input >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      feed(ends.input, launch.input, fed);
    }
    if (launch.interrupt_after_input && ends.input < 0 && !interrupted) {
      kill(child, SIGINT);
      interrupted = true;
    }
  }
  for (int* const fd : {&ends.input, &ends.output, &ends.errors}) {
    if (*fd >= 0) close(*fd), *fd = -1;
  }
}

/// What the program wrote where it is read only once it has ended: what the FIFO holds (which
/// is drained and closed either way), or a file; none when its output was a pipe or went nowhere.
std::optional<std::string> output_left_behind(const Launch& launch, const ScratchFiles& files,
                                              int fifo) {
  const bool input_is_output = launch.stdout_kind == StandardOutput::input_file_appended ||
                               launch.stdout_kind == StandardOutput::input_file_rewritten ||
                               launch.stdout_kind == StandardOutput::input_descriptor;
  if (fifo >= 0) {
    std::string held;
    fcntl(fifo, F_SETFL, fcntl(fifo, F_GETFL) | O_NONBLOCK);
    char buffer[65536];
    for (ssize_t got; (got = read(fifo, buffer, sizeof buffer)) > 0;) {
      held.append(buffer, static_cast<std::size_t>(got));
    }
    close(fifo);
    if (input_is_output) return held;
    return std::nullopt;
  }
  if (input_is_output) return read_file(files.input);
  if (launch.stdout_kind == StandardOutput::file ||
      launch.stdout_kind == StandardOutput::file_rewritten_in_place ||
      launch.stdout_kind == StandardOutput::small_file_system ||
      launch.stdout_kind == StandardOutput::small_file_system_rewritten_in_place) {
    return read_file(files.output);
  }
  return std::nullopt;
}

}  // namespace

Outcome run_modinv(const Launch& launch) {
  ScratchFiles files;
  if (launch.stdout_kind == StandardOutput::small_file_system ||
      launch.stdout_kind == StandardOutput::small_file_system_rewritten_in_place) {
    files.small_file_system.emplace();
    if (!files.small_file_system->mounted()) return {.not_run = "cannot mount a tmpfs here"};
    files.output = files.small_file_system->file();
  }
  ParentEnds ends;
  const pid_t child = start_with_streams(launch, files, ends);
  if (launch.pause_before_io_ms > 0)
    usleep(static_cast<useconds_t>(launch.pause_before_io_ms) * 1000);
  Outcome outcome;
  const std::time_t deadline = std::time(nullptr) + patience_seconds;
  pump_streams(launch, child, ends, deadline, outcome);
  const ChildEnd end = wait_for_end(
      child, static_cast<int>(std::max<std::time_t>(1, deadline - std::time(nullptr))));
  outcome.exit_status = end.exit_status;
  outcome.signal = end.signal;
  outcome.peak_memory_kib = end.peak_memory_kib;
  outcome.timed_out = end.timed_out;
  if (auto left_behind = output_left_behind(launch, files, ends.fifo)) {
    outcome.output = std::move(*left_behind);
  }
  return outcome;
}

std::size_t startup_address_space(const Launch& launch) {
  // The first prompt is written when modinv is about to wait for its first answer: its start-up
  // is done, and its peak address space so far is the start-up's.
  const std::size_t bytes =
      memory_peaks({.environment = launch.environment, .stack_limit = launch.stack_limit}, prompt_a)
          .address_space;
  check(bytes > 0, "cannot measure the start-up address space");
  return bytes;
}

}  // namespace modinv::testing

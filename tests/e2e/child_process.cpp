#include "e2e/child_process.hpp"

#include "e2e/launcher.hpp"

#include <fcntl.h>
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

Outcome run_modinv(const Launch& launch) {
  int input[2], output[2], errors[2];
  check(make_pipe(input) == 0 && make_pipe(output) == 0 && make_pipe(errors) == 0, "pipe");
  const std::string input_file = scratch_file("input");
  std::string output_file = scratch_file("output");
  std::optional<SmallFileSystem> small_file_system;
  if (launch.stdout_kind == StandardOutput::small_file_system) {
    small_file_system.emplace();
    if (!small_file_system->mounted()) return {.not_run = "cannot mount a tmpfs here"};
    output_file = small_file_system->file();
  }
  const bool input_is_output = launch.stdout_kind == StandardOutput::input_file_appended ||
                               launch.stdout_kind == StandardOutput::input_file_rewritten ||
                               launch.stdout_kind == StandardOutput::input_descriptor;

  ChildSetup setup;
  setup.environment = launch.environment;
  setup.shell_command = launch.shell_command;
  setup.stderr_fd = errors[1];
  switch (launch.stdin_kind) {
    case StandardInput::pipe: setup.stdin_fd = input[0]; break;
    case StandardInput::file: {
      std::ofstream(input_file, std::ios::binary) << launch.input;
      const int mode = launch.stdout_kind == StandardOutput::input_descriptor ? O_RDWR : O_RDONLY;
      setup.stdin_fd = open(input_file.c_str(), mode | O_CLOEXEC);
      break;
    }
    case StandardInput::closed: setup.stdin_fd = -1; break;
    case StandardInput::directory: setup.stdin_fd = open("/", O_RDONLY | O_CLOEXEC); break;
    case StandardInput::zeros: setup.stdin_fd = open("/dev/zero", O_RDONLY | O_CLOEXEC); break;
    case StandardInput::write_only_file:
      setup.stdin_fd = open(input_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      break;
    case StandardInput::fifo:
      // Open both ways, which waits for no other end, and holding the input before modinv starts.
      check(mkfifo(input_file.c_str(), 0600) == 0, "mkfifo");
      setup.stdin_fd = open(input_file.c_str(), O_RDWR | O_CLOEXEC);
      check(setup.stdin_fd >= 0, "fifo");
      check(write(setup.stdin_fd, launch.input.data(), launch.input.size()) ==
                static_cast<ssize_t>(launch.input.size()),
            "fifo write");
      break;
  }
  switch (launch.stdout_kind) {
    case StandardOutput::pipe:
    case StandardOutput::pipe_closed_by_reader: setup.stdout_fd = output[1]; break;
    case StandardOutput::full_device:
      setup.stdout_fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
      break;
    case StandardOutput::file:
    case StandardOutput::small_file_system:
      std::ofstream(output_file, std::ios::binary) << launch.output_file_start;
      setup.stdout_fd =
          open(output_file.c_str(),
               O_WRONLY | O_CLOEXEC | (launch.output_file_start.empty() ? O_TRUNC : O_APPEND));
      break;
    case StandardOutput::read_only_file:
      std::ofstream(output_file, std::ios::binary) << "";
      setup.stdout_fd = open(output_file.c_str(), O_RDONLY | O_CLOEXEC);
      break;
    case StandardOutput::input_file_appended:
      setup.stdout_fd = open(input_file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      break;
    case StandardOutput::file_rewritten_in_place:
      std::ofstream(output_file, std::ios::binary) << launch.output_file_start;
      setup.stdout_fd = open(output_file.c_str(), O_WRONLY | O_CLOEXEC);
      break;
    case StandardOutput::input_file_rewritten:
      setup.stdout_fd = open(input_file.c_str(), O_WRONLY | O_CLOEXEC);
      break;
    case StandardOutput::input_descriptor:
      setup.stdout_fd = fcntl(setup.stdin_fd, F_DUPFD_CLOEXEC, 0);
      break;
  }
  setup.prepare = [&launch] { set_surroundings(launch); };
  const pid_t child = start_modinv(setup);
  close(input[0]);
  close(output[1]);
  close(errors[1]);
  // A FIFO stays open here too, so that what it holds outlives the program, to be read at the end.
  const int fifo = launch.stdin_kind == StandardInput::fifo ? setup.stdin_fd : -1;
  if (setup.stdin_fd >= 0 && setup.stdin_fd != input[0] && setup.stdin_fd != fifo) {
    close(setup.stdin_fd);
  }
  if (setup.stdout_fd >= 0 && setup.stdout_fd != output[1]) close(setup.stdout_fd);
  if (launch.stdout_kind == StandardOutput::pipe_closed_by_reader) close(output[0]), output[0] = -1;
  if (launch.pause_before_io_ms > 0)
    usleep(static_cast<useconds_t>(launch.pause_before_io_ms) * 1000);

  // The child may stop reading early, or fill a pipe before it reads on: feed and drain at once,
  // never blocking on its input while it may be blocked on output not read yet.
  signal(SIGPIPE, SIG_IGN);
  Outcome outcome;
  std::size_t fed = 0;
  int input_fd = input[1];
  if (launch.input.empty() || launch.stdin_kind != StandardInput::pipe) {
    close(input_fd), input_fd = -1;
  }
  if (input_fd >= 0) fcntl(input_fd, F_SETFL, fcntl(input_fd, F_GETFL) | O_NONBLOCK);
  int open_outputs = output[0] >= 0 ? 2 : 1;
  bool interrupted = false;
  const std::time_t deadline = std::time(nullptr) + patience_seconds;
  while ((open_outputs > 0 || input_fd >= 0) && std::time(nullptr) < deadline) {
    pollfd fds[3] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}, {input_fd, POLLOUT, 0}};
    check(poll(fds, 3, 1000) >= 0 || errno == EINTR, "poll");
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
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
  for (const int fd : {input_fd, output[0], errors[0]}) {
    if (fd >= 0) close(fd);
  }
  const ChildEnd end = wait_for_end(
      child, static_cast<int>(std::max<std::time_t>(1, deadline - std::time(nullptr))));
  outcome.exit_status = end.exit_status;
  outcome.signal = end.signal;
  outcome.peak_memory_kib = end.peak_memory_kib;
  outcome.timed_out = end.timed_out;
  if (fifo >= 0) {
    fcntl(fifo, F_SETFL, fcntl(fifo, F_GETFL) | O_NONBLOCK);
    char buffer[65536];
    for (ssize_t got; (got = read(fifo, buffer, sizeof buffer)) > 0;) {
      if (input_is_output) outcome.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fifo);
  } else if (input_is_output) {
    outcome.output = read_file(input_file);
  } else if (launch.stdout_kind == StandardOutput::file ||
             launch.stdout_kind == StandardOutput::file_rewritten_in_place ||
             launch.stdout_kind == StandardOutput::small_file_system) {
    outcome.output = read_file(output_file);
  }
  std::remove(input_file.c_str());
  std::remove(output_file.c_str());
  return outcome;
}

std::size_t startup_address_space(const Launch& launch) {
  // The first prompt is written when modinv is about to wait for its first answer: its start-up
  // is done, and its peak address space so far is the start-up's.
  const std::size_t bytes =
      memory_peaks({.environment = launch.environment, .stack_limit = launch.stack_limit},
                   "请输入a的值：")
          .address_space;
  check(bytes > 0, "cannot measure the start-up address space");
  return bytes;
}

}  // namespace modinv::testing

// Running out of memory at any allocation of a session: the program always ends with the report
// and the status of a failed surrounding, with what was buffered written out, and never aborts.
// Each input runs in a child process, since the ending is the process's; its first bytes say
// which of GMP's allocations from the C library fails (blocks it reuses do not count), the rest
// is the session's input. What was buffered is what the session's output held as that allocation
// failed, which the failing allocator keeps aside; standard output must then hold exactly that.
// What the child ran reaches libFuzzer through child_coverage.hpp.
#include "charset/charset.hpp"
#include "child_coverage.hpp"
#include "console/session.hpp"
#include "console/stream_answers.hpp"
#include "fuzz_check.hpp"
#include "memory/memory_hooks.hpp"
#include "streams/byte_streams.hpp"
#include "streams/line_reader.hpp"
#include "streams/prompt_stream.hpp"
#include "support/memory_streams.hpp"
#include "wording/reports.hpp"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

/// The allocation to fail, from the input's first bytes: one byte below 128 names one of the
/// first 128 allocations, so that mutations mostly land where a session allocates; a first byte
/// from 128 on and two more name any one after those. Gives the count of bytes taken, 0 when the
/// input is too short.
std::pair<int, std::size_t> allocation_to_fail(std::span<const std::uint8_t> input) {
  if (input.empty()) return {0, 0};
  if (input[0] < 128) return {1 + input[0], 1};
  if (input.size() < 3) return {0, 0};
  return {129 + ((input[0] - 128) << 16 | input[1] << 8 | input[2]), 3};
}

int allocations_left = 0;
// In the child: its session's output, and where what it held is kept aside when an allocation
// fails.
const modinv::BufferedOutput* session_output = nullptr;
int buffered_record = -1;

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

/// Whether this allocation is the one to fail; if so, first keeps aside what the output holds
/// (without allocating).
bool fails_now() {
  if (--allocations_left != 0) return false;
  write_all(buffered_record, session_output->pending());
  return true;
}

void* failing_allocate(std::size_t size) { return fails_now() ? nullptr : std::malloc(size); }

void* failing_reallocate(void* block, std::size_t size) {
  return fails_now() ? nullptr : std::realloc(block, size);
}

/// All that the file `fd` holds.
std::string contents(int fd) {
  std::string text;
  char buffer[4096];
  FUZZ_CHECK(lseek(fd, 0, SEEK_SET) == 0);
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// The child's exit status when no allocation failed.
constexpr int enough_memory = 100;

[[noreturn]] void run_child(std::string_view session, int fail_at, int error_pipe,
                            int output_file) {
  dup2(error_pipe, STDERR_FILENO);
  dup2(output_file, STDOUT_FILENO);
  modinv::Charset charset = modinv::Charset::utf8();
  modinv::testing::MemorySource input{std::string(session)};
  modinv::testing::MemorySink sink;
  modinv::BufferedOutput output(sink);
  session_output = &output;
  allocations_left = fail_at;
  modinv::end_on_out_of_memory({failing_allocate, failing_reallocate});
  modinv::when_out_of_memory_write(output, modinv::out_of_memory_report());
  modinv::when_out_of_memory_first(modinv::fuzz::leave_child_coverage);
  modinv::LineReader lines(input);
  modinv::PromptStream prompt_stream(output, nullptr);
  modinv::StreamAnswers answers(lines, prompt_stream, false);
  modinv::run_session(answers, output, charset);
  modinv::fuzz::leave_child_coverage();
  _exit(enough_memory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const auto [fail_at, taken] = allocation_to_fail({data, size});
  if (fail_at == 0) return 0;
  const std::string_view session(reinterpret_cast<const char*>(data) + taken, size - taken);
  int error_pipe[2];
  FUZZ_CHECK(pipe(error_pipe) == 0);
  // Files, not pipes, that the child can fill while nobody reads them.
  const int output_file = memfd_create("out_of_memory_fuzzer-output", MFD_CLOEXEC);
  buffered_record = memfd_create("out_of_memory_fuzzer-buffered", MFD_CLOEXEC);
  FUZZ_CHECK(output_file >= 0 && buffered_record >= 0);
  modinv::fuzz::prepare_child_coverage();
  const pid_t child = fork();
  FUZZ_CHECK(child >= 0);
  if (child == 0) {
    close(error_pipe[0]);
    run_child(session, fail_at, error_pipe[1], output_file);
  }
  close(error_pipe[1]);
  std::string errors;
  char buffer[4096];
  for (ssize_t got; (got = read(error_pipe[0], buffer, sizeof buffer)) > 0;) {
    errors.append(buffer, static_cast<std::size_t>(got));
  }
  close(error_pipe[0]);
  int status = 0;
  FUZZ_CHECK(waitpid(child, &status, 0) == child);
  modinv::fuzz::take_child_coverage();
  const std::string output = contents(output_file);
  const std::string buffered = contents(buffered_record);
  close(output_file);
  close(buffered_record);
  FUZZ_CHECK(WIFEXITED(status));
#if MODINV_SEED_REPLAY
  // A seed is kept for the allocation it makes fail: one that fails none tests nothing.
  FUZZ_CHECK(WEXITSTATUS(status) != enough_memory);
#endif
  if (WEXITSTATUS(status) != enough_memory) {
    FUZZ_CHECK(WEXITSTATUS(status) == modinv::exit_status(modinv::Ending::surroundings_failed));
    FUZZ_CHECK(errors == modinv::out_of_memory_report());
    FUZZ_CHECK(output == buffered);
  }
  return 0;
}

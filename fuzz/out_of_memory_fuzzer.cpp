// Running out of memory at any allocation of a session: the program always ends with the report
// and the status of a failed surrounding, with what was buffered written out, and never aborts.
// Each input runs in a child process, since the ending is the process's; the first byte says
// which of GMP's allocations from the C library fails (blocks it reuses do not count), the rest
// is the session's input.
#include "console/charset.hpp"
#include "console/error_report.hpp"
#include "console/session.hpp"
#include "console/stream_answers.hpp"
#include "fuzz_check.hpp"
#include "memory/memory_hooks.hpp"
#include "streams/byte_streams.hpp"
#include "streams/line_reader.hpp"
#include "streams/prompt_stream.hpp"
#include "support/memory_streams.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

int allocations_left = 0;

void* failing_allocate(std::size_t size) {
  return --allocations_left == 0 ? nullptr : std::malloc(size);
}

void* failing_reallocate(void* block, std::size_t size) {
  return --allocations_left == 0 ? nullptr : std::realloc(block, size);
}

// The child's exit status when no allocation failed.
constexpr int enough_memory = 100;

[[noreturn]] void run_child(std::string_view session, int fail_at, int error_pipe) {
  dup2(error_pipe, STDERR_FILENO);
  const int null_output = open("/dev/null", O_WRONLY);
  dup2(null_output, STDOUT_FILENO);
  modinv::Charset charset = modinv::Charset::utf8();
  modinv::testing::MemorySource input{std::string(session)};
  modinv::testing::MemorySink sink;
  modinv::BufferedOutput output(sink);
  allocations_left = fail_at;
  modinv::end_on_out_of_memory({failing_allocate, failing_reallocate});
  modinv::when_out_of_memory_write(output, modinv::out_of_memory_report());
  modinv::LineReader lines(input);
  modinv::PromptStream prompt_stream(output, nullptr);
  modinv::StreamAnswers answers(lines, prompt_stream, false);
  modinv::run_session(answers, output, charset);
  _exit(enough_memory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 4096) return 0;
  const int fail_at = 1 + data[0] % 64;
  const std::string_view session(reinterpret_cast<const char*>(data) + 1, size - 1);
  int error_pipe[2];
  FUZZ_CHECK(pipe(error_pipe) == 0);
  const pid_t child = fork();
  FUZZ_CHECK(child >= 0);
  if (child == 0) {
    close(error_pipe[0]);
    run_child(session, fail_at, error_pipe[1]);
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
  FUZZ_CHECK(WIFEXITED(status));
#if MODINV_SEED_REPLAY
  // A seed is kept for the allocation it makes fail: one that fails none tests nothing.
  FUZZ_CHECK(WEXITSTATUS(status) != enough_memory);
#endif
  if (WEXITSTATUS(status) != enough_memory) {
    FUZZ_CHECK(WEXITSTATUS(status) == modinv::exit_status(modinv::Ending::surroundings_failed));
    FUZZ_CHECK(errors == modinv::out_of_memory_report());
  }
  return 0;
}

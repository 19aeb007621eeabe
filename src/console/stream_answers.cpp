#include "console/stream_answers.hpp"

#include "console/session_end.hpp"
#include "wording/reports.hpp"

#include <unistd.h>

namespace modinv {
namespace {

/// How many bytes of a line the kernel's line mode keeps on standard input; the rest is dropped.
std::size_t terminal_line_limit() {
#if defined(__linux__)
  // Its buffer of 4096 bytes less the line end, whatever MAX_CANON (255) claims.
  return 4095;
#else
  // The BSDs and macOS keep MAX_CANON bytes, the line end among them.
  const long max_canon = fpathconf(STDIN_FILENO, _PC_MAX_CANON);
  return max_canon > 1 ? static_cast<std::size_t>(max_canon - 1) : 1023;
#endif
}

}  // namespace

std::optional<std::string_view> StreamAnswers::ask(Awaited, std::string_view prompt) {
  // While answers are already buffered, nobody waits for the prompt, and output goes out in
  // large blocks.
  prompts_.write(prompt, !from_terminal_ && lines_.has_buffered_line());
  const std::optional<std::string_view> line = lines_.next_line();
  if (from_terminal_ && line) {
    // Part of it may be gone: answering what is left would answer another number.
    static const std::size_t limit = terminal_line_limit();
    if (line->size() >= limit) {
      throw SessionEnd{line_too_long_report(lines_.line_number(), limit, texts_),
                       Ending::answer_refused};
    }
  }
  return line;
}

}  // namespace modinv

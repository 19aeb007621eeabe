#include "console/stream_answers.hpp"

#include "console/error_report.hpp"
#include "console/session_end.hpp"

namespace modinv {
namespace {

// The kernel's line mode keeps this many bytes of a line and drops the rest.
constexpr std::size_t terminal_line_limit = 4095;

}  // namespace

std::optional<std::string_view> StreamAnswers::ask(Awaited, std::string_view prompt) {
  // While answers are already buffered, nobody waits for the prompt, and output goes out in
  // large blocks.
  prompts_.write(prompt, !from_terminal_ && lines_.has_buffered_line());
  const std::optional<std::string_view> line = lines_.next_line();
  if (from_terminal_ && line && line->size() >= terminal_line_limit) {
    // Part of it may be gone: answering what is left would answer another number.
    throw SessionEnd{line_too_long_report(lines_.line_number(), terminal_line_limit)};
  }
  return line;
}

}  // namespace modinv

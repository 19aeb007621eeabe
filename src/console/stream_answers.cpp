#include "console/stream_answers.hpp"

#include "console/session_end.hpp"
#include "console/terminals.hpp"
#include "wording/reports.hpp"

namespace modinv {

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

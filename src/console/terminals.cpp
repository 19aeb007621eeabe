#include "console/terminals.hpp"

#include "console/session_end.hpp"

#include <unistd.h>

namespace modinv {

Terminals detect_terminals() {
  return {isatty(STDIN_FILENO) != 0, isatty(STDOUT_FILENO) != 0, isatty(STDERR_FILENO) != 0};
}

void write_ending_report(const Ending& ending, const Terminals& terminals, Charset& charset,
                         ByteSink& standard_error) {
  if (ending.report.empty()) return;
  const bool prompt_on_terminal = terminals.prompts_on_stderr() || terminals.output;
  const bool answer_echoed = terminals.input && !ending.at_prompt;
  const bool needs_fresh_line = terminals.error && prompt_on_terminal && !answer_echoed;
  const std::string report = needs_fresh_line ? "\n" + ending.report : ending.report;
  std::string scratch;
  try {
    standard_error.write(charset.encode(report, scratch));
  } catch (const SessionEnd&) {
    // Standard error is gone too; the exit status is all that is left.
  }
}

}  // namespace modinv

// How a session ends, and what is said about it.
#pragma once

#include "console/terminals.hpp"
#include "process/ending.hpp"

#include <string>

namespace modinv {

/// Why the session ended, as run_session returns it.
struct SessionEnd {
  std::string report;  // in the console's charset, for standard error; empty for a quiet end
  Ending ending = Ending::surroundings_failed;
  bool at_prompt = false;                 // no answer line came after the last prompt
  bool prompt_seen_through_pipe = false;  // as the answers' last Reply says
};

/// The report that ends the session as it goes to standard error, on a row of its own: a prompt
/// may still stand on the terminal's row when no answer was echoed after it. The one place that
/// decides it; the answers only say what they saw.
inline std::string ending_report(const SessionEnd& end, const Terminals& terminals) {
  if (end.report.empty()) return {};
  const bool prompt_on_terminal =
      terminals.prompts_on_stderr() || terminals.output || end.prompt_seen_through_pipe;
  const bool answer_echoed = terminals.input && !end.at_prompt;
  const bool needs_fresh_line = terminals.error && prompt_on_terminal && !answer_echoed;
  return needs_fresh_line ? "\n" + end.report : end.report;
}

}  // namespace modinv

// Which standard streams are terminals, and what follows from it for prompts and reports.
#pragma once

#include "console/byte_streams.hpp"
#include "console/charset.hpp"
#include "console/session.hpp"

namespace modinv {

struct Terminals {
  bool input;
  bool output;
  bool error;

  /// Prompts go to standard error when both standard input and standard output are terminals.
  bool prompts_on_stderr() const { return input && output; }
  /// A person types at a terminal: the line editor reads the answers.
  bool line_editing() const { return input; }
  /// The prompts go to a terminal on which the line editor can draw them with the line.
  bool editor_draws_prompts() const { return prompts_on_stderr() && error; }
};

Terminals detect_terminals();

/// Writes the report that ended the session to standard error, on a line of its own: a prompt
/// may still stand on the terminal's line when no answer was echoed after it.
void write_ending_report(const Ending& ending, const Terminals& terminals, Charset& charset,
                         ByteSink& standard_error);

}  // namespace modinv

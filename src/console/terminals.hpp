// Which standard streams are terminals, and what follows from it: where the prompts go, and
// whether the line editor reads the answers.
#pragma once

#include <cstddef>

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

/// How many bytes of a line the terminal's line mode keeps on standard input; the rest is dropped.
std::size_t terminal_line_limit();

}  // namespace modinv

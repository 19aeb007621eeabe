// Where the line editor draws: standard error when that is a terminal, otherwise the terminal on
// standard input, so that `modinv 2> log` still shows the line being edited.
#pragma once

namespace modinv {

/// A descriptor of its own for the terminal the editor draws on, above the standard streams and
/// closed on exec; -1 when there is none.
int open_drawing_terminal();

}  // namespace modinv

// A prompt that reaches the terminal through a pipe (`modinv | tee log`), or not at all
// (`modinv > results`): the editor, which does not draw it, must know whether it stands before
// the cursor, to draw the line after it and redraw it with the line.
#pragma once

#include "terminal/terminal_characters.hpp"

#include <cstdio>
#include <string_view>

namespace modinv {

/// Whether `prompt`, just written to standard output or error, stands before the cursor of the
/// terminal the editor draws on (`drawing`), as the terminal says once the pipe is read. Where
/// something else stands before the cursor, the cursor goes to the start of a row of its own.
bool prompt_stands_before_cursor(std::string_view prompt, TerminalCharacters& characters,
                                 std::FILE* drawing);

}  // namespace modinv

// The keys of the line editor: what each key a person uses on one line of digits does, in every
// form the common terminals send it, and that every other key either goes into the line as the
// character it is or does nothing.
#pragma once

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
// clang-format on

namespace modinv {

/// Binds the keys in readline's emacs keymap, after readline has bound its own from the
/// terminal's description. Every byte that starts a character goes to `insert_typed`, Ctrl-D to
/// `end_or_delete`.
void bind_editor_keys(rl_command_func_t* insert_typed, rl_command_func_t* end_or_delete);

}  // namespace modinv

// GNU readline made this program's editor: its own signal handling, key table and drawing in
// place of readline's, no configuration read, the terminal taken as the locale's charset.
#pragma once

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
// clang-format on

namespace modinv {

/// The functions through which readline reads, draws and sets the terminal's modes.
struct ReadlineHooks {
  rl_getc_func_t* read_byte;
  rl_hook_func_t* input_available;
  rl_voidfunc_t* redisplay;
  rl_vintfunc_t* prepare_terminal;
  rl_voidfunc_t* release_terminal;
};

/// Starts readline with its input on standard input and the line drawn on `drawing`, and sets it
/// up as the editor needs it (the keys are bound by bind_editor_keys). Once per process.
void set_up_readline(std::FILE* drawing, const ReadlineHooks& hooks);

}  // namespace modinv

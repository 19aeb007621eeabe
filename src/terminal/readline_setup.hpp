// GNU readline made this program's editor: its own signal handling, key table and drawing in
// place of readline's, no configuration read, the terminal taken as the locale's charset. The
// keys: what each key a person uses on one line of digits does, in every form the common
// terminals send it, and that every other key either goes into the line as the character it is
// or does nothing.
#pragma once

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
// clang-format on

#include <string_view>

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

/// Binds the keys in readline's emacs keymap, after readline has bound its own from the
/// terminal's description. Every byte that starts a character goes to `insert_typed`, Ctrl-D to
/// `end_or_delete`, and the introducer of every other control sequence, ESC [ or ESC O, to
/// `take_sequence`, which reads the rest of it as far as control_sequence_state() tells.
void bind_editor_keys(rl_command_func_t* insert_typed, rl_command_func_t* end_or_delete,
                      rl_command_func_t* take_sequence);

/// How far the bytes `after` that follow a control sequence's introducer `introducer` ('[' or
/// 'O') go: on, to the sequence's end, or astray, where they are no control sequence and come
/// back as keys typed. A sequence is parameters (0x30–0x3F), then intermediates (0x20–0x2F),
/// then one final byte (0x40–0x7E); rxvt ends one with "$" (Shift-Delete is ESC [ 3 $).
enum class SequenceState { going_on, whole, astray };
SequenceState control_sequence_state(char introducer, std::string_view after);

}  // namespace modinv

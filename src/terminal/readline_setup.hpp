// GNU readline made this program's editor: its own signal handling, key table and drawing in
// readline's place, no configuration read. Each key a person uses on one line of digits does its
// job in every form the common terminals send it; every other key goes into the line as the
// character it is, or does nothing.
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

/// Starts readline reading standard input and drawing on `drawing`. Once per process.
void set_up_readline(std::FILE* drawing, const ReadlineHooks& hooks);

/// Binds the keys, after readline bound its own from the terminal's description: every byte that
/// starts a character to `insert_typed`, Ctrl-D to `end_or_delete`, and the introducers of other
/// control sequences to `take_sequence`, which reads on as control_sequence_state() tells.
void bind_editor_keys(rl_command_func_t* insert_typed, rl_command_func_t* end_or_delete,
                      rl_command_func_t* take_sequence);

/// Whether the bytes `after` a control sequence's introducer ('[' or 'O') go on, end it, or are
/// astray, no sequence, to come back as keys typed. A sequence is parameters (0x30–0x3F),
/// intermediates (0x20–0x2F) and one final byte (0x40–0x7E); rxvt ends some with "$".
enum class SequenceState { going_on, whole, astray };
SequenceState control_sequence_state(char introducer, std::string_view after);

}  // namespace modinv

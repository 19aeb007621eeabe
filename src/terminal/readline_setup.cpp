#include "terminal/readline_setup.hpp"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

namespace modinv {
namespace {

struct Binding {
  const char* keys;
  rl_command_func_t* command;
};

int do_nothing(int, int) { return 0; }

/// Starts readline with an empty configuration file in place of $INPUTRC, ~/.inputrc or
/// /etc/inputrc: this program reads no settings. The environment is left as it was, for a
/// re-read (Ctrl-X Ctrl-R) reads the file readline read first.
void initialize_without_configuration() {
  const char* const found = std::getenv("INPUTRC");
  const std::optional<std::string> before =
      found ? std::optional<std::string>(found) : std::nullopt;
  setenv("INPUTRC", "/dev/null", 1);
  rl_initialize();
  if (before) {
    setenv("INPUTRC", before->c_str(), 1);
  } else {
    unsetenv("INPUTRC");
  }
}

}  // namespace

void set_up_readline(std::FILE* drawing, const ReadlineHooks& hooks) {
  rl_readline_name = "modinv";
  rl_instream = stdin;
  rl_outstream = drawing;
  // terminal_guard handles the signals; readline's handlers would send them on to the whole
  // process group.
  rl_catch_signals = 0;
  rl_catch_sigwinch = 0;
  // readline would set LINES and COLUMNS in the environment after a resize.
  rl_change_environment = 0;
  rl_getc_function = hooks.read_byte;
  rl_input_available_hook = hooks.input_available;
  rl_prep_term_function = hooks.prepare_terminal;
  rl_deprep_term_function = hooks.release_terminal;
  rl_inhibit_completion = 1;
  initialize_without_configuration();
  // Only now: with a function of its own to draw, readline reads no terminal description.
  rl_redisplay_function = hooks.redisplay;
  // Eight-bit characters are characters, not Meta, in every locale (even the C locale's name).
  rl_variable_bind("input-meta", "on");
  rl_variable_bind("output-meta", "on");
  rl_variable_bind("convert-meta", "off");
  // Pastes unmarked (markers are ignored where a terminal sends them anyway).
  rl_variable_bind("enable-bracketed-paste", "off");
  rl_variable_bind("bell-style", "none");
  // An earlier answer edited and not entered is shown as it was when recalled again.
  rl_variable_bind("revert-all-at-newline", "on");
  // A key's sequence is told by its bytes alone, however late they arrive (a slow link, luit).
  rl_variable_bind("keyseq-timeout", "0");
}

SequenceState control_sequence_state(char introducer, std::string_view after) {
  const auto in = [](char byte, int low, int high) {
    return static_cast<unsigned char>(byte) >= low && static_cast<unsigned char>(byte) <= high;
  };
  std::size_t at = 0;
  while (at < after.size() && in(after[at], 0x30, 0x3F)) ++at;
  // rxvt's Shift and Ctrl forms of the editing keys end in "$" after their parameters.
  if (introducer == '[' && at < after.size() && after[at] == '$') return SequenceState::whole;
  while (at < after.size() && in(after[at], 0x20, 0x2F)) ++at;
  if (at == after.size()) return SequenceState::going_on;
  return at + 1 == after.size() && in(after[at], 0x40, 0x7E) ? SequenceState::whole
                                                             : SequenceState::astray;
}

void bind_editor_keys(rl_command_func_t* insert_typed, rl_command_func_t* end_or_delete,
                      rl_command_func_t* take_sequence) {
  Keymap const keys = emacs_standard_keymap;
  // readline's commands with no place on one line of digits go, and their keys do nothing:
  // history search (Page Up and Down), overwrite (Insert), a marked paste, completion (Alt-?,
  // Alt-=, Alt-*), comment (Alt-#), vi mode (Alt-Enter), and operate-and-get-next (Ctrl-O), which
  // would fetch the next line from the other prompt's history.
  for (rl_command_func_t* const command :
       {rl_history_search_backward, rl_history_search_forward, rl_overwrite_mode,
        rl_bracketed_paste_begin, rl_possible_completions, rl_insert_completions, rl_insert_comment,
        rl_vi_editing_mode, rl_operate_and_get_next}) {
    rl_unbind_function_in_map(command, keys);
  }
  // What xterm, VTE, tmux and screen, the Linux console, rxvt and PuTTY send for the keys a person
  // uses on one line, whatever TERM says.
  // clang-format off
  static const Binding bindings[] = {
    {"\\e[H", rl_beg_of_line},        {"\\e[F", rl_end_of_line},
    {"\\eOH", rl_beg_of_line},        {"\\eOF", rl_end_of_line},
    {"\\e[1~", rl_beg_of_line},       {"\\e[4~", rl_end_of_line},
    {"\\e[7~", rl_beg_of_line},       {"\\e[8~", rl_end_of_line},
    {"\\e[A", rl_get_previous_history}, {"\\e[B", rl_get_next_history},
    {"\\eOA", rl_get_previous_history}, {"\\eOB", rl_get_next_history},
    {"\\e[C", rl_forward_char},       {"\\e[D", rl_backward_char},
    {"\\eOC", rl_forward_char},       {"\\eOD", rl_backward_char},
    {"\\e[3~", rl_delete},
    {"\\e[1;5D", rl_backward_word},   {"\\e[1;5C", rl_forward_word},
    {"\\e[1;3D", rl_backward_word},   {"\\e[1;3C", rl_forward_word},
    {"\\e[5D", rl_backward_word},     {"\\e[5C", rl_forward_word},
    {"\\eOd", rl_backward_word},      {"\\eOc", rl_forward_word},
    {"\\e\\e[D", rl_backward_word},   {"\\e\\e[C", rl_forward_word},
    {"\\e[1;2D", rl_backward_char},   {"\\e[1;2C", rl_forward_char},
    // The Linux console's F1–F5, which no control sequence's grammar covers, do nothing.
    {"\\e[[A", do_nothing}, {"\\e[[B", do_nothing}, {"\\e[[C", do_nothing},
    {"\\e[[D", do_nothing}, {"\\e[[E", do_nothing},
    {"\\C-u", rl_unix_line_discard},  {"\\C-k", rl_kill_line},
    // Ctrl-D ends the input on an empty line without writing "^D", and deletes elsewhere.
    {"\\C-d", end_or_delete},
};
  // clang-format on
  for (const Binding& binding : bindings) {
    rl_bind_keyseq_in_map(binding.keys, binding.command, keys);
  }
  // Every other control sequence (also after PuTTY's ESC for Alt) is taken whole and does
  // nothing: readline's own skipping reads on past one that does not end as the grammar says,
  // and loses the keys typed after it.
  for (const char* const introducer : {"\\e[", "\\eO", "\\e\\e[", "\\e\\eO"}) {
    rl_bind_keyseq_in_map(introducer, take_sequence, keys);
  }
  // Every character goes in as typed, Tab and C1 controls too, to be refused in the answer: a key
  // never changes the number behind the user's back.
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte != 0x7F) rl_bind_key_in_map(byte, insert_typed, keys);
  }
  rl_bind_key_in_map('\t', insert_typed, keys);
}

}  // namespace modinv

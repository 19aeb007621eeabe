#include "terminal/readline_setup.hpp"

#include "memory/memory_hooks.hpp"

#include <cstdlib>
#include <optional>
#include <string>

// readline allocates through these two and, when an allocation fails, ends the program with an
// English line and status 2; it has no hook for that. The program's own take their place
// (readline calls them through the dynamic linker's table, and they are defined here, with the
// set-up every editor runs, so that they are always linked in), so that running out of memory
// while a line is edited ends as it does anywhere else.
extern "C" void* xmalloc(std::size_t size) {
  void* const block = std::malloc(size);
  if (block == nullptr && size != 0) modinv::end_for_want_of_memory();
  return block;
}

extern "C" void* xrealloc(void* block, std::size_t size) {
  void* const moved = block == nullptr ? std::malloc(size) : std::realloc(block, size);
  if (moved == nullptr && size != 0) modinv::end_for_want_of_memory();
  return moved;
}

namespace modinv {
namespace {

/// Starts readline with its configuration file, read once as it starts, empty: it would read
/// $INPUTRC, ~/.inputrc or /etc/inputrc and bind keys and set variables after what they say,
/// while this program reads no file or setting and binds its keys itself. The environment is
/// left as it was: readline reads the file it read first again where it is asked to (Ctrl-X
/// Ctrl-R).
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
  // The signals are handled by terminal_guard, which ends or stops this process alone and puts
  // the terminal back; readline's own handlers would do it again, and send the signal on to the
  // whole process group.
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
  // Only now that readline has read the terminal's description: with a function of its own to
  // draw the line, it would read none and draw as on a dumb terminal.
  rl_redisplay_function = hooks.redisplay;
  // Eight-bit characters are characters, not Meta with a key, in every locale: readline decides
  // that from the locale's name, which in the C locale says ASCII.
  rl_variable_bind("input-meta", "on");
  rl_variable_bind("output-meta", "on");
  rl_variable_bind("convert-meta", "off");
  // The terminal is not asked to mark pastes (the markers are ignored where it does anyway).
  rl_variable_bind("enable-bracketed-paste", "off");
  rl_variable_bind("bell-style", "none");
  // An earlier answer edited and not entered is shown as it was when recalled again.
  rl_variable_bind("revert-all-at-newline", "on");
  // A key's sequence is told by its bytes alone, however they arrive: readline would otherwise
  // take ESC [ for a whole key where the rest of the sequence comes later than half a second (a
  // slow link, a loaded machine, a pane through luit), and the rest for other keys.
  rl_variable_bind("keyseq-timeout", "0");
}

}  // namespace modinv

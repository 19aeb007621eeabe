// A terminal emulator for the end-to-end tests: a tmux server of the test's own, whose pane shows
// the screen a person would see, row by row, with the cursor.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace modinv::testing {

struct Screen {
  std::vector<std::string> rows;  // trailing blanks and empty rows at the bottom left out
  int cursor_column = -1;
  int cursor_row = -1;

  bool operator==(const Screen&) const = default;
};

/// Prints a screen for a failure message.
std::string shown(const Screen& screen);

class TmuxScreen {
 public:
  /// Whether tmux is installed.
  static bool available();

  /// Runs `command` (through sh; $MODINV names the program) in a pane of `columns` × `rows`
  /// cells, with only the variables of `environment`.
  TmuxScreen(const std::vector<std::string>& environment, const std::string& command,
             int columns = 80, int rows = 24);
  ~TmuxScreen();
  TmuxScreen(const TmuxScreen&) = delete;
  TmuxScreen& operator=(const TmuxScreen&) = delete;

  /// Types text as it stands.
  void type(const std::string& text);
  /// Pastes text through tmux's paste buffer, as a person pastes: written to the pane at once,
  /// however long, with line breaks as Enter.
  void paste(const std::string& text);
  /// Types a line and presses Enter, as at a shell's prompt.
  void type_line(const std::string& line);
  /// Presses keys by tmux's names for them: "Left", "Home", "BSpace", "C-z", "Enter".
  void press(const std::vector<std::string>& keys);
  /// Gives the window a new width. tmux lays out the screen at the new width at once, but tells
  /// the program in the pane only later (within a quarter of a second of the width before),
  /// and of the last width only where several came meanwhile.
  void resize(int columns);
  /// Waits until the program in the pane, told the width given last, has asked the terminal
  /// where its cursor is and drawn after the answer, as the line editor does after a resize;
  /// false if that does not happen within seconds.
  bool wait_for_redraw();
  /// The process that runs in the pane.
  pid_t pane_process();

  Screen screen();
  /// Waits until the screen is `expected`, up to a few seconds; the screen as it is then.
  Screen wait_for(const Screen& expected);
  /// Waits until some row of the screen contains `text`; false if none does within seconds.
  bool wait_for_text(const std::string& text);
  /// Waits until the pane's terminal is out of the kernel's line mode, as the line editor puts
  /// it before it reads; false if that does not happen within seconds.
  bool wait_for_editor();

 private:
  std::string tmux(const std::string& arguments);
  /// The terminal device of the pane.
  std::string pane_tty();
  /// What the program in the pane wrote since the pane was made.
  std::string output() const;

  std::string socket_;
  std::string output_file_;  // where tmux copies what the program writes
  int columns_asked_ = 0;
  std::size_t output_before_resize_ = 0;
};

}  // namespace modinv::testing

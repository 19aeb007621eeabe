#include "terminal/line_display.hpp"

#include "terminal/readline_internals.hpp"
#include "terminal/terminal_guard.hpp"

#include <sys/ioctl.h>

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
// clang-format on

#include <optional>
#include <string_view>

namespace modinv {

void LineDisplay::start_line() {
  terminal_guard::take_continued();
  terminal_guard::take_resized();
  continued_unseen_ = false;
  rewrapped_.start_on_new_row();
  // The row the line starts on goes on from the one above, for a terminal that rewraps, where
  // that one was filled to its last column (an answer, a shell's command line): cleared from its
  // first column, which parts it from that row (tmux), it starts a line of its own.
  const char* const clear_row = rl_get_termcap("ce");
  if (rl_already_prompted == 0 && clear_row != nullptr) {
    std::fputc('\r', drawing_);
    std::fputs(clear_row, drawing_);
  }
}

void LineDisplay::draw() {
  // readline lays out and draws the line as shown, and has the line itself back for the next
  // edit.
  char* const line = rl_line_buffer;
  const int point = rl_point;
  const int end = rl_end;
  const int mark = rl_mark;
  int shown_places[] = {point, end, mark};
  shown_.show(std::string_view(line, static_cast<std::size_t>(end)), shown_places);
  rl_line_buffer = shown_.text().data();
  rl_point = shown_places[0];
  rl_end = shown_places[1];
  rl_mark = shown_places[2];
  rl_redisplay();
  rl_line_buffer = line;
  rl_point = point;
  rl_end = end;
  rl_mark = mark;
  drawn_point_ = static_cast<std::size_t>(shown_places[0]);
  // The prompt readline draws: the one it was given, or the search's while Ctrl-R searches.
  drawn_prompt_.assign(rl_display_prompt != nullptr ? rl_display_prompt : "");
  rl_get_screen_size(nullptr, &drawn_columns_);
}

void LineDisplay::after_signal() {
  if (terminal_guard::take_continued()) continued_unseen_ = true;
  const bool resized = terminal_guard::take_resized();
  if (continued_unseen_) {
    // Whoever had the terminal meanwhile may have changed its modes. Continued while another job
    // has it (kill -CONT while a shell has it), setting them stops the program until fg, so
    // that nothing is drawn meanwhile.
    terminal_guard::enter_editing_modes();
    if (!terminal_guard::in_foreground()) return;
    // fg's continue is this one.
    terminal_guard::take_continued();
    continued_unseen_ = false;
    // A window resized while the program was stopped told the job in the foreground then (a
    // shell), not this one.
    rl_reset_screen_size();
    if (terminal_guard::shell_writes_at_stops()) {
      // The shell wrote below the line; the cursor is on a row of its own.
      std::fputc('\r', drawing_);
      rewrapped_.start_on_new_row();
    } else {
      // The screen is as the program left it.
      rl_clear_visible_line();
    }
    rl_forced_update_display();
    return;
  }
  if (resized) redraw_after_resize();
}

void LineDisplay::redraw_after_resize() {
  const char* const up = rl_get_termcap("up");
  if (up == nullptr || *up == '\0') {
    redraw_row_after_resize();
    return;
  }
  // readline would redraw from the row where the line started at the old width, counted from
  // where it left the cursor. Terminals that rewrap their lines to the new width have moved the
  // line, and rows above it would be overwritten or a copy of its start left there: the line is
  // drawn again from where the terminal has moved its start (rewrapped_line.hpp).
  winsize size{};
  const int columns =
      ioctl(fileno(drawing_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
  std::fflush(drawing_);
  const std::optional<TerminalCharacters::Position> cursor =
      characters_.cursor_position(fileno(drawing_), TerminalCharacters::cursor_report_wait_ms);
  const DrawnLine drawn{drawn_prompt_, shown_.text(), drawn_point_, drawn_columns_};
  const std::optional<int> rows_up = rewrapped_.rows_above_cursor(drawn, columns, cursor);
  if (rows_up) {
    std::fputc('\r', drawing_);
    if (*rows_up > 0) std::fprintf(drawing_, "\x1B[%dA", *rows_up);
    // Cleared from the row's second column on, its first column blanked by writing a blank: told
    // to clear from the window's top left corner, tmux moves the whole screen into its
    // scrollback first (scroll-on-clear), and told to clear a row from its first column, it parts
    // the row from the one above. Either would leave the start of the line there, above the
    // window's top, apart from the line drawn again, to come back into view as a copy when the
    // window widens.
    std::fputs("\x1B[C\x1B[J\r \r", drawing_);
  } else {
    // Where the line's rows now stand is not known (the terminal did not answer): as readline
    // does after a resize, the line is drawn again from the row where its last row was, which the
    // line had at any width and on any terminal, so that no row but the line's is erased; a copy
    // of its first rows may stay above. That row is cleared from its first column, which parts it
    // from the copy (a rewrapping terminal would join them again at the next resize), the rows
    // below from their second column on (see above).
    for (int row = readline_internals::rows_below_cursor(); row > 0; --row)
      std::fputc('\n', drawing_);
    std::fputs("\r\x1B[K\x1B[C\x1B[J\r", drawing_);
  }
  rl_reset_screen_size();
  rl_forced_update_display();
}

void LineDisplay::redraw_row_after_resize() {
  // Blanked and drawn again where it is, as readline's own redraw after a resize does; that one
  // (rl_resize_terminal) draws over what is there where a function of the program's own draws
  // the line, as draw() does.
  rl_reset_screen_size();
  int columns = 0;
  rl_get_screen_size(nullptr, &columns);
  std::fputc('\r', drawing_);
  for (int i = 0; i < columns; ++i) std::fputc(' ', drawing_);
  std::fputc('\r', drawing_);
  rl_forced_update_display();
}

}  // namespace modinv

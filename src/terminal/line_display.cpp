#include "terminal/line_display.hpp"

#include "streams/byte_streams.hpp"
#include "terminal/locale_characters.hpp"
#include "terminal/readline_internals.hpp"
#include "terminal/terminal_guard.hpp"
#include "unicode/shown_character.hpp"

#include <sys/ioctl.h>

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <vector>

namespace modinv {
namespace {

/// What shows bytes not valid in the locale's charset: U+FFFD, or "?" where the charset has none.
wchar_t replacement_character() {
  std::string bytes;
  return append_locale_character(bytes, L'\uFFFD') ? L'\uFFFD' : L'?';
}

}  // namespace

void LineDisplay::start_line() {
  terminal_guard::take_continued();
  terminal_guard::take_resized();
  continued_unseen_ = false;
  rewrapped_.start_on_new_row();
  // At a terminal that rewraps, the row goes on from the one above where that one was filled to
  // its last column (an answer, a shell's command line); cleared from its first column, it starts
  // a line of its own (tmux).
  const char* const clear_row = rl_get_termcap("ce");
  if (rl_already_prompted == 0 && clear_row != nullptr) {
    std::fputc('\r', drawing_);
    std::fputs(clear_row, drawing_);
  }
}

// readline writes the line's characters as they are, with wcwidth's columns: a control or format
// character (the one-character CSI U+009B, a right-to-left override, a byte-order mark, …) would
// act on the terminal or reorder the row, and leave the cursor out of step with what shows. So
// readline draws the line with each such character as the escape a report quotes it with
// (\u{202E}), and one the C library gives no width too; the line itself keeps what was typed.
// The C library's wide characters are Unicode code points (glibc's in every locale).
void LineDisplay::show(std::string_view line, std::span<int> positions) {
  const std::vector<int> in_line(positions.begin(), positions.end());
  const auto move_positions = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = 0; i < in_line.size(); ++i) {
      const auto position = static_cast<std::size_t>(std::max(in_line[i], 0));
      if (position >= from && position < to) positions[i] = static_cast<int>(shown_.size());
    }
  };
  shown_.clear();
  bool after_shown = false;
  for_each_locale_character(
      line, [&](std::optional<wchar_t> character, std::size_t at, std::size_t length) {
        move_positions(at, at + length);
        if (!character) {
          append_locale_character(shown_, replacement_character());
          after_shown = true;
        } else if (unicode::shows_as_itself(static_cast<char32_t>(*character), after_shown) &&
                   wcwidth(*character) >= 0) {
          shown_.append(line, at, length);
          after_shown = true;
        } else {
          unicode::append_escape(shown_, static_cast<char32_t>(*character));
          after_shown = false;
        }
        return true;
      });
  move_positions(line.size(), SIZE_MAX);
}

void LineDisplay::draw() {
  // readline draws the line as shown, and has the line itself back for the next edit.
  char* const line = rl_line_buffer;
  const int point = rl_point;
  const int end = rl_end;
  const int mark = rl_mark;
  int shown_places[] = {point, end, mark};
  show(std::string_view(line, static_cast<std::size_t>(end)), shown_places);
  rl_line_buffer = shown_.data();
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

void LineDisplay::forget() {
  if (is_huge_memory(shown_.capacity())) shown_ = std::string();
}

void LineDisplay::after_signal() {
  if (terminal_guard::take_continued()) continued_unseen_ = true;
  const bool resized = terminal_guard::take_resized();
  if (continued_unseen_) {
    // Whoever had the terminal meanwhile may have changed its modes. Continued while another job
    // has it (kill -CONT while a shell has it), setting them stops the program until fg.
    terminal_guard::enter_editing_modes();
    if (!terminal_guard::in_foreground()) return;
    // fg's continue is this one.
    terminal_guard::take_continued();
    continued_unseen_ = false;
    // A resize while the program was stopped told the job in the foreground then, not this one.
    rl_reset_screen_size();
    if (terminal_guard::shell_writes_at_stops()) {
      // The shell wrote below the line; the cursor is on a row of its own.
      std::fputc('\r', drawing_);
      rewrapped_.start_on_new_row();
    } else {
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
  // readline would redraw from the row where the line started at the old width, counted from the
  // cursor; a terminal that rewraps has moved the line meanwhile (rewrapped_line.hpp).
  winsize size{};
  const int columns =
      ioctl(fileno(drawing_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
  std::fflush(drawing_);
  const std::optional<TerminalCharacters::Position> cursor =
      characters_.cursor_position(fileno(drawing_), TerminalCharacters::cursor_report_wait_ms);
  const DrawnLine drawn{drawn_prompt_, shown_, drawn_point_, drawn_columns_};
  const std::optional<int> rows_up = rewrapped_.rows_above_cursor(drawn, columns, cursor);
  if (rows_up) {
    std::fputc('\r', drawing_);
    if (*rows_up > 0) std::fprintf(drawing_, "\x1B[%dA", *rows_up);
    // Cleared from the second column on, the first blanked by a blank: told to clear from the
    // window's top left corner, tmux moves the screen into its scrollback (scroll-on-clear), and
    // told to clear a row from its first column, it parts the row from the one above; either
    // leaves the line's start above the window's top, to come back as a copy when it widens.
    std::fputs("\x1B[C\x1B[J\r \r", drawing_);
  } else {
    // Where the line's rows stand is not known: as readline does, the line is drawn again from
    // the row of its last row, which is the line's at any width on any terminal, so that no row
    // but the line's is erased (a copy of its first rows may stay above). That row is cleared
    // from its first column, which parts it from the copy, the rows below from their second.
    for (int row = readline_internals::rows_below_cursor(); row > 0; --row) {
      std::fputc('\n', drawing_);
    }
    std::fputs("\r\x1B[K\x1B[C\x1B[J\r", drawing_);
  }
  rl_reset_screen_size();
  rl_forced_update_display();
}

void LineDisplay::redraw_row_after_resize() {
  // Blanked and drawn again where it is, as readline's rl_resize_terminal does; that one draws
  // over what is there where the program draws the line itself, as draw() does.
  rl_reset_screen_size();
  int columns = 0;
  rl_get_screen_size(nullptr, &columns);
  std::fputc('\r', drawing_);
  for (int i = 0; i < columns; ++i) std::fputc(' ', drawing_);
  std::fputc('\r', drawing_);
  rl_forced_update_display();
}

}  // namespace modinv

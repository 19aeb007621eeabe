// Where the line being edited stands after the window is resized. Terminals that rewrap their
// lines to a new width (tmux, VTE, Konsole, kitty) hold the rows a line wrapped over as one line
// of cells, and lay those cells out again at the new width as a line is laid out: each on the row
// it reaches, a two-column one that no longer fits at a row's end on the next row, the cursor on
// its own cell. The cells are what was written, not the text: readline ends a row where a
// two-column character did not fit with a blank, and after a full last row it writes a blank at
// the start of the next and leaves the cursor there; both move like any character. So the row
// the cursor is on now, counted from the line's start, is the one that the cells readline's
// drawing at the old width wrote before the cursor reach at the new width. Rows pushed above the
// window's top (tmux keeps the bottom of the window in place) go into the scrollback, where they
// stay joined to the rows below them.
#pragma once

#include "terminal/terminal_characters.hpp"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace modinv {

/// The line as readline drew it last: the prompt and the text shown after it, in the locale's
/// charset, on rows of `columns`, with the cursor before byte `point` of the text.
struct DrawnLine {
  std::string_view prompt;
  std::string_view text;
  std::size_t point = 0;
  int columns = 0;
};

class RewrappedLine {
 public:
  /// The line is drawn from the start of a row of its own: nothing of it stands above.
  void start_on_new_row() { above_ = std::vector<unsigned char>(); }

  /// How many rows above the cursor the start of the line, `drawn` before the window became
  /// `columns` wide, stands now; `cursor`: where the terminal says the cursor is, if it said.
  /// The line is to be drawn again from that row, up to the window's top row: where the line
  /// goes on above that, in the scrollback, the terminal joins what stays there to the line drawn
  /// below it, and that is remembered for the next resize.
  int rows_above_cursor(const DrawnLine& drawn, int columns,
                        std::optional<TerminalCharacters::Position> cursor);

 private:
  // The widths of the cells of the line left above the window's top when it was last drawn again.
  std::vector<unsigned char> above_;
};

}  // namespace modinv

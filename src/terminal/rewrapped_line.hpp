// Where the line being edited stands after the window is resized. Terminals that rewrap their
// lines to a new width (tmux, VTE, Konsole, kitty) keep the rows a line wrapped over joined, as
// one line, and lay out its cells again at the new width; the cursor keeps its cell. The cells
// are what was written, not the text: readline ends a row where a two-column character did not
// fit with a blank, and after a full last row it writes a blank at the start of the next and
// leaves the cursor there; both move like any character. So the editor keeps the rows its
// drawing wrote, lays them out again as tmux does, and finds the cursor's row in them. tmux
// lays out a line as readline does, with one exception: where it has taken whole rows into one
// and the first character of the line's last row does not fit in what is left, that row stays
// apart, as a line of its own, and a cursor that was on it goes to the end of the row above.
// Rows pushed above the window's top (tmux keeps the bottom of the window in place) go into the
// scrollback, where they stay joined to the rows below them.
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
  void start_on_new_row() { above_ = std::vector<Row>(); }

  /// How many rows above the cursor the start of the line, `drawn` before the window became
  /// `columns` wide, stands now, as the terminal's answer `cursor` (where it says the cursor now
  /// is) confirms it: laid out again by a terminal that rewraps, or left in place by one that cuts
  /// its rows (an answer that fits neither is taken for a rewrapping terminal's: tmux answers so
  /// after some resizes of a line at the window's top, but not where the terminal showed it cuts
  /// its rows). nullopt where the terminal did not answer or the answer cannot be trusted. The
  /// line is
  /// to be drawn again from that row, up to the window's top row: the rows of it left above that,
  /// in the scrollback, are remembered for the next resize, as the terminal lays them out again
  /// with the line drawn below them.
  std::optional<int> rows_above_cursor(const DrawnLine& drawn, int columns,
                                       std::optional<TerminalCharacters::Position> cursor);

  /// One row as the terminal holds it: the widths of its cells (a two-column character takes a
  /// cell of width 2 and the empty cell after it), and whether the line goes on on the row below.
  struct Row {
    std::vector<unsigned char> cells;
    bool wrapped = false;
  };

 private:
  std::vector<Row> above_;  // the line's rows left above the window's top when last drawn again
  enum class Kind { unknown, rewraps, cuts };
  Kind kind_ = Kind::unknown;  // how the terminal lays out its rows on a resize, as it showed
};

}  // namespace modinv

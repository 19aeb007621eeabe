// Where the line being edited stands after the window is resized. A terminal that rewraps (tmux,
// VTE, Konsole, kitty) keeps the rows a line wrapped over joined and lays out their cells again at
// the new width, the cursor keeping its cell. The cells are what readline wrote: a blank where a
// two-column character did not fit, and after a full last row a blank on the next, with the
// cursor. So the rows drawn are laid out again as tmux does (rewrapped_line.cpp); rows pushed
// above the window's top go into the scrollback, still joined to the rows below them.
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

  /// How many rows above the cursor the start of the line `drawn`, the window now `columns` wide,
  /// stands, as the terminal's answer `cursor` confirms it: laid out again by a terminal that
  /// rewraps, or left in place by one that cuts its rows. nullopt where there is no answer or it
  /// cannot be trusted. The line is drawn again from there, at most from the window's top row;
  /// its rows left above that are kept for the next resize, which lays them out again too.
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

#include "terminal/rewrapped_line.hpp"

#include "terminal/character_widths.hpp"

#include <algorithm>
#include <utility>

namespace modinv {
namespace {

/// Rows of `columns` filled one character at a time, as readline lays out a line and as the
/// terminal lays out again the cells it holds: a character goes on the next row when what is
/// left of its row is too narrow for it.
class Rows {
 public:
  explicit Rows(int columns) : columns_(columns) {}

  /// Places a character `width` columns wide; how many columns it left blank at the end of the
  /// row before, where it went on the next.
  int place(int width) {
    if (column_ == 0 || column_ + width <= columns_) {
      column_ += width;
      return 0;
    }
    const int blank = std::max(columns_ - column_, 0);
    ++row_;
    column_ = width;
    return blank;
  }

  int row() const { return row_; }
  int column() const { return column_; }
  bool full() const { return column_ == columns_; }

 private:
  int columns_;
  int row_ = 0;
  int column_ = 0;
};

/// The cell the cursor stands on: how wide it is (0 where nothing was written under it), and
/// whether it is past the text.
struct CursorCell {
  int width;
  bool past_text;
};

/// Appends to `cells` the cells that readline's drawing of `drawn` wrote before the cursor.
CursorCell append_cells_before_cursor(const DrawnLine& drawn, std::vector<unsigned char>& cells) {
  Rows rows(drawn.columns);
  const auto write = [&](int width) {
    cells.insert(cells.end(), static_cast<std::size_t>(rows.place(width)), 1);
    if (width > 0) cells.push_back(static_cast<unsigned char>(width));
  };
  const std::size_t point = std::min(drawn.point, drawn.text.size());
  for_each_character_width(drawn.prompt, write);
  for_each_character_width(drawn.text.substr(0, point), write);
  // The cursor stands on the first character from it that takes a column.
  int under_cursor = 0;
  for_each_character_width(drawn.text.substr(point), [&](int width) {
    if (under_cursor == 0) under_cursor = width;
  });
  if (under_cursor > 0) {
    cells.insert(cells.end(), static_cast<std::size_t>(rows.place(under_cursor)), 1);
    return {under_cursor, false};
  }
  // readline's blank at the start of the row after a full last row.
  return {rows.full() ? 1 : 0, true};
}

}  // namespace

int RewrappedLine::rows_above_cursor(const DrawnLine& drawn, int columns,
                                     std::optional<TerminalCharacters::Position> cursor) {
  std::vector<unsigned char> cells = std::move(above_);
  above_.clear();
  const CursorCell under_cursor = append_cells_before_cursor(drawn, cells);
  Rows rows(columns);
  for (const unsigned char width : cells) rows.place(width);
  rows.place(under_cursor.width);
  int row = rows.row();
  // Past the end of the text the terminal may hold cells readline no longer knows of, cleared by
  // an edit that shortened the line, or an empty row the line shortened by: the terminal then
  // keeps the cursor at the start of the row after the text, which the column it reports tells.
  const int column = rows.column() - under_cursor.width;
  if (under_cursor.past_text && cursor && cursor->column == 0 && column > 0) ++row;
  if (!cursor || row <= cursor->row) return row;
  // The line's first rows are above the window's top, in the scrollback, where the terminal
  // keeps them joined to the row below: the line is drawn again from the top row, below them.
  const int rows_hidden = row - cursor->row;
  Rows again(columns);
  std::size_t hidden = 0;
  while (hidden < cells.size()) {
    again.place(cells[hidden]);
    if (again.row() == rows_hidden) break;
    ++hidden;
  }
  cells.resize(hidden);
  above_ = std::move(cells);
  return cursor->row;
}

}  // namespace modinv

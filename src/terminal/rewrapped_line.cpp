#include "terminal/rewrapped_line.hpp"

#include "terminal/character_widths.hpp"

#include <algorithm>
#include <utility>

namespace modinv {
namespace {

using Row = RewrappedLine::Row;

/// Where the cursor stands: on a row, before its cell `cell`, or past the row's cells.
struct Place {
  std::size_t row = 0;
  std::size_t cell = 0;
};

/// The rows readline's drawing of `drawn` wrote: a character too wide for what is left of a row
/// goes on the next, the rest filled with blanks. `cursor`: where it left the cursor;
/// `past_text`: whether that is past the text.
std::vector<Row> drawn_rows(const DrawnLine& drawn, Place& cursor, bool& past_text) {
  const auto columns = static_cast<std::size_t>(std::max(drawn.columns, 1));
  std::vector<Row> rows(1);
  std::size_t column = 0;
  const auto make_room = [&](int width) {
    if (column == 0 || column + static_cast<std::size_t>(width) <= columns) return;
    rows.back().cells.insert(rows.back().cells.end(), columns - column, 1);
    rows.back().wrapped = true;
    rows.emplace_back();
    column = 0;
  };
  const auto write = [&](int width) {
    if (width == 0) return;  // drawn on the cell before
    make_room(width);
    rows.back().cells.push_back(static_cast<unsigned char>(width));
    rows.back().cells.insert(rows.back().cells.end(), static_cast<std::size_t>(width - 1), 0);
    column += static_cast<std::size_t>(width);
  };
  const std::size_t point = std::min(drawn.point, drawn.text.size());
  for_each_character_width(drawn.prompt, write);
  for_each_character_width(drawn.text.substr(0, point), write);
  // The cursor stands on the first character from it that takes a column.
  past_text = true;
  for_each_character_width(drawn.text.substr(point), [&](int width) {
    if (past_text && width > 0) {
      make_room(width);
      cursor = {rows.size() - 1, column};
      past_text = false;
    }
    write(width);
  });
  if (column == columns) {
    // readline's blank at the start of the row after a full last row.
    rows.back().wrapped = true;
    rows.push_back({{1}, false});
    if (past_text) cursor = {rows.size() - 1, 0};
  } else if (past_text) {
    cursor = {rows.size() - 1, column};
  }
  return rows;
}

/// A cursor's place as tmux keeps it across a resize: which line (rows joined), and which cell
/// of it; or the line's end, for a cursor past the cells of its row.
struct LinePlace {
  std::size_t line = 0;
  std::size_t cell = 0;
  bool at_end = false;
};

/// `place` on `rows` as tmux keeps it while it lays the rows out again (grid_wrap_position).
LinePlace line_place(const std::vector<Row>& rows, Place place) {
  LinePlace at;
  for (std::size_t row = 0; row < place.row; ++row) {
    if (rows[row].wrapped) {
      at.cell += rows[row].cells.size();
    } else {
      at.cell = 0;
      ++at.line;
    }
  }
  at.at_end = place.cell >= rows[place.row].cells.size();
  at.cell += place.cell;
  return at;
}

/// Where `at` stands on the rows laid out again (grid_unwrap_position).
Place row_place(const std::vector<Row>& rows, const LinePlace& at) {
  Place place;
  for (std::size_t line = 0; place.row + 1 < rows.size() && line < at.line; ++place.row) {
    if (!rows[place.row].wrapped) ++line;
  }
  if (at.at_end) {
    while (place.row + 1 < rows.size() && rows[place.row].wrapped) ++place.row;
    place.cell = rows[place.row].cells.size();
    return place;
  }
  place.cell = at.cell;
  while (place.row + 1 < rows.size() && rows[place.row].wrapped &&
         place.cell >= rows[place.row].cells.size()) {
    place.cell -= rows[place.row].cells.size();
    ++place.row;
  }
  return place;
}

/// tmux's rewrapping of a line, after its rows, at `columns` (its grid_reflow). It lays a line
/// out as readline does but where it has taken whole rows into one and the first character of the
/// line's last row does not fit in what is left: that row stays a line of its own, and a cursor
/// on it goes to the end of the row above.
class Rewrap {
 public:
  Rewrap(std::vector<Row> rows, std::size_t columns)
      : rows_(std::move(rows)), taken_(rows_.size()), columns_(columns) {}

  std::vector<Row> rows() && {
    for (std::size_t at = 0; at < rows_.size(); ++at) {
      if (taken_[at]) continue;
      Row& row = rows_[at];
      if (row.cells.size() > columns_) {
        split(at);
      } else {
        laid_out_.push_back(std::move(row));
        if (laid_out_.back().cells.size() < columns_ && laid_out_.back().wrapped) join(at);
      }
    }
    return std::move(laid_out_);
  }

 private:
  /// Lays out a row too wide for the new width over as many rows as it needs.
  void split(std::size_t at) {
    const Row& row = rows_[at];
    Row part;
    for (const unsigned char width : row.cells) {
      if (part.cells.size() + width > columns_) {
        part.wrapped = true;
        laid_out_.push_back(std::move(part));
        part = Row();
      }
      part.cells.push_back(width);
    }
    part.wrapped = row.wrapped;
    laid_out_.push_back(std::move(part));
    if (laid_out_.back().cells.size() < columns_ && row.wrapped) join(at);
  }

  /// Fills the row laid out last with what fits of the rows after row `at`.
  void join(std::size_t at) {
    Row& joined = laid_out_.back();
    Row* from = nullptr;
    std::size_t taken = 0;
    std::size_t rows_taken = 0;
    bool wrapped = true;
    for (std::size_t next = at + 1; next < rows_.size(); ++next) {
      Row& row = rows_[next];
      // tmux takes the row's flag before it knows whether anything of the row fits.
      if (!row.wrapped) wrapped = false;
      if (row.cells.empty() || joined.cells.size() + row.cells[0] > columns_) break;
      from = &row;
      for (taken = 0;
           taken < row.cells.size() && joined.cells.size() + row.cells[taken] <= columns_;
           ++taken) {
        joined.cells.push_back(row.cells[taken]);
      }
      ++rows_taken;
      if (!wrapped || taken != row.cells.size() || joined.cells.size() == columns_) break;
    }
    if (from == nullptr) return;
    if (taken != from->cells.size()) {
      from->cells.erase(from->cells.begin(),
                        from->cells.begin() + static_cast<std::ptrdiff_t>(taken));
      --rows_taken;
    } else if (!wrapped) {
      joined.wrapped = false;
    }
    std::fill_n(taken_.begin() + static_cast<std::ptrdiff_t>(at + 1), rows_taken, true);
  }

  std::vector<Row> rows_;
  std::vector<bool> taken_;  // rows joined whole to one before them
  std::size_t columns_;
  std::vector<Row> laid_out_;
};

}  // namespace

std::optional<int> RewrappedLine::rows_above_cursor(
    const DrawnLine& drawn, int columns, std::optional<TerminalCharacters::Position> cursor) {
  Place place;
  bool past_text = true;
  std::vector<Row> drawing = drawn_rows(drawn, place, past_text);
  std::vector<Row> rows = std::move(above_);
  above_.clear();
  if (!cursor) return std::nullopt;
  // A terminal that cuts its rows (xterm, the Linux console, PuTTY) leaves them where they were,
  // the cursor on its column or on the last of a narrower window.
  const auto fits = [&](std::size_t cell) {
    const auto column = static_cast<int>(cell);
    return cursor->column == column || cursor->column == std::min(column, columns - 1);
  };
  const auto cut_row = static_cast<int>(place.row);
  const bool cut_fits = fits(place.cell);
  place.row += rows.size();
  rows.insert(rows.end(), std::make_move_iterator(drawing.begin()),
              std::make_move_iterator(drawing.end()));
  const LinePlace kept = line_place(rows, place);
  rows = Rewrap(std::move(rows), static_cast<std::size_t>(std::max(columns, 1))).rows();
  const Place now = row_place(rows, kept);
  auto row = static_cast<int>(now.row);
  bool rewrap_fits = fits(now.cell);
  // Past the text the terminal may hold cells, or an empty row, that an edit which shortened the
  // line cleared: it then keeps the cursor at the start of the row after the text.
  if (past_text && cursor->column == 0 && now.cell > 0) {
    ++row;
    rewrap_fits = true;
  }
  // An answer that fits one layout alone tells how this terminal lays out its rows at every
  // resize, which decides where an answer fits both.
  if (rewrap_fits != cut_fits) kind_ = rewrap_fits ? Kind::rewraps : Kind::cuts;
  if (cut_fits && (!rewrap_fits || kind_ == Kind::cuts)) return std::min(cut_row, cursor->row);
  // At a terminal that showed it cuts its rows, an answer that does not fit is no cursor report
  // (a key that looks like one, Alt-F3's ESC [ 1 ; 3 R, typed while it was awaited).
  if (kind_ == Kind::cuts) return std::nullopt;
  // Not known yet, the line is drawn from the lower of the two rows: were it the wrong one, a
  // copy of the line's first rows stays above it, rather than other rows erased.
  if (cut_fits && kind_ == Kind::unknown) return std::min({cut_row, row, cursor->row});
  if (row <= cursor->row) return row;
  // The line's first rows are in the scrollback: it is drawn again from the top row.
  rows.resize(static_cast<std::size_t>(row - cursor->row));
  above_ = std::move(rows);
  return cursor->row;
}

}  // namespace modinv

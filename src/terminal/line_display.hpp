// The line being edited on the screen: drawn by readline with every character that would not show
// as itself escaped, and drawn again once after a stop, a continue or a resize
// (rewrapped_line.hpp).
#pragma once

#include "terminal/rewrapped_line.hpp"
#include "terminal/terminal_characters.hpp"

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace modinv {

class LineDisplay {
 public:
  /// Draws on `drawing`, with `characters` to ask the terminal where its cursor is.
  LineDisplay(std::FILE* drawing, TerminalCharacters& characters)
      : drawing_(drawing), characters_(characters) {}

  /// A line is about to be drawn from the start of a row of its own.
  void start_line();
  /// readline's drawing of the line, as its redisplay function.
  void draw();
  /// Draws the line again after a stop, a continue or a resize that reached the program, once it
  /// is in the foreground.
  void after_signal();
  /// Gives back the memory of a huge line.
  void forget();

 private:
  void redraw_after_resize();
  /// Redraws the one row a terminal that cannot move the cursor up shows the line on.
  void redraw_row_after_resize();
  /// Makes shown_ for `line`, and moves each of `positions` (byte offsets into the line at a
  /// character's start or its end) to the same place in it.
  void show(std::string_view line, std::span<int> positions);

  std::FILE* drawing_;
  TerminalCharacters& characters_;
  std::string drawn_prompt_;       // the prompt readline last drew before the line (a search's)
  std::string shown_;              // the line as readline last drew it
  std::size_t drawn_point_ = 0;    // where readline last left the cursor in shown_
  int drawn_columns_ = 0;          // the width readline last drew at
  bool continued_unseen_ = false;  // continued while another job had the terminal
  RewrappedLine rewrapped_;
};

}  // namespace modinv

// The line being edited on the screen: drawn by readline as shown (shown_line.hpp), and drawn
// again once after whatever a signal did to the screen meanwhile: a stop and a continue, with
// or without a shell writing in between, or a resize that a terminal answered by rewrapping its
// rows (rewrapped_line.hpp).
#pragma once

#include "terminal/rewrapped_line.hpp"
#include "terminal/shown_line.hpp"
#include "terminal/terminal_characters.hpp"

#include <cstddef>
#include <cstdio>
#include <string>

namespace modinv {

class LineDisplay {
 public:
  /// Draws on `drawing`, with `characters` to ask the terminal where its cursor is.
  LineDisplay(std::FILE* drawing, TerminalCharacters& characters)
      : drawing_(drawing), characters_(characters) {}

  /// A line is about to be drawn from the start of a row of its own: nothing of it is on the
  /// screen yet, so nothing that happened before needs a redraw.
  void start_line();
  /// readline's drawing of the line, as its redisplay function.
  void draw();
  /// Draws the line again after a stop, a continue or a resize that reached the program, where
  /// it is in the foreground and once it is there.
  void after_signal();
  /// Gives back the memory of a huge line.
  void forget() { shown_.forget(); }

 private:
  void redraw_after_resize();
  /// Redraws the one row a terminal that cannot move the cursor up shows the line on.
  void redraw_row_after_resize();

  std::FILE* drawing_;
  TerminalCharacters& characters_;
  std::string drawn_prompt_;       // the prompt readline last drew before the line (a search's)
  ShownLine shown_;                // the line as readline last drew it
  std::size_t drawn_point_ = 0;    // where readline last left the cursor in shown_
  int drawn_columns_ = 0;          // the width readline last drew at
  bool continued_unseen_ = false;  // continued while another job had the terminal
  RewrappedLine rewrapped_;
};

}  // namespace modinv

// The line being edited as the editor shows it. readline writes the characters of the line to the
// terminal as they are and gives each the columns wcwidth says; a control or format character
// typed or pasted (the one-character CSI U+009B, a right-to-left override, a line separator, a
// byte-order mark, …) would act on the terminal or reorder the row, and leave the cursor out of
// step with what shows. So readline is handed the line with each character that does not show as
// itself written as the escape a report quotes it with (\u{202E}): it then lays out, measures and
// writes only characters that show as themselves. The line itself, and so the answer and the
// report that refuses it, keeps what was typed.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace modinv {

class ShownLine {
 public:
  /// Makes the text shown for `line`, multibyte text in the current locale, and moves each of
  /// `positions`, byte offsets into the line at a character's start or at the line's end, to the
  /// same place in the text shown. A character the C library gives no width (one newer than its
  /// tables) is escaped too, as no one can tell where the terminal would put the cursor after it;
  /// bytes not valid in the charset show as the replacement character.
  void show(std::string_view line, std::span<int> positions);

  /// What show() made last, ended by a NUL, as readline reads it.
  std::string& text() { return text_; }

  /// Gives back the memory of a huge line's text.
  void forget();

 private:
  std::string text_;
};

}  // namespace modinv

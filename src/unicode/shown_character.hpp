// How a character from the input is shown back to the person who typed it, in a report or on the
// line being edited: as itself where it prints so, otherwise as an escape that names it. Either
// way what is shown cannot act on the terminal, reorder the text around it or hide in it.
#pragma once

#include <string>

namespace modinv::unicode {

/// Whether c shows as itself, coming after a character that did (`after_shown`) or did not:
/// printable ASCII, and any other character that prints_as_itself, but a combining mark only
/// after a character shown as itself (it would stack on whatever stands before it: a quotation
/// mark, a prompt, an escape).
bool shows_as_itself(char32_t c, bool after_shown);

/// Appends the escape that stands for c where it does not show as itself: \x1B below U+0080,
/// \u{202E} from there on.
void append_escape(std::string& out, char32_t c);

}  // namespace modinv::unicode

// The columns of a text on the terminal, as readline reckons them.
#pragma once

#include <cstddef>
#include <cwchar>
#include <string_view>

namespace modinv {

/// Calls `visit` with the columns of each character of a multibyte text in the current locale,
/// as readline gives them: wcwidth's, and one where the C library has no width; false, having
/// stopped, where the text is not valid there.
template <class Visit>
bool for_each_character_width(std::string_view text, Visit&& visit) {
  std::mbstate_t state{};
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    wchar_t character = 0;
    const std::size_t length =
        std::mbrtowc(&character, at, static_cast<std::size_t>(end - at), &state);
    if (length == 0 || length > static_cast<std::size_t>(end - at)) return false;
    at += length;
    const int columns = wcwidth(character);
    visit(columns < 0 ? 1 : columns);
  }
  return true;
}

}  // namespace modinv

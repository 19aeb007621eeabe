// The columns of a text on the terminal, as readline reckons them.
#pragma once

#include "terminal/locale_characters.hpp"

#include <cstddef>
#include <cwchar>
#include <optional>
#include <string_view>

namespace modinv {

/// Calls `visit` with the columns of each character of a multibyte text in the current locale,
/// as readline gives them: wcwidth's, and one where the C library has no width; false, having
/// stopped, where the text is not valid there.
template <class Visit>
bool for_each_character_width(std::string_view text, Visit&& visit) {
  return for_each_locale_character(
      text, [&visit](std::optional<wchar_t> character, std::size_t, std::size_t) {
        if (!character) return false;
        const int columns = wcwidth(*character);
        visit(columns < 0 ? 1 : columns);
        return true;
      });
}

}  // namespace modinv

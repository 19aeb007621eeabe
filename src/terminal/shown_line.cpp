#include "terminal/shown_line.hpp"

#include "streams/byte_streams.hpp"
#include "unicode/shown_character.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace modinv {
namespace {

/// Appends `character` to `text` in the locale's charset.
void append_character(std::string& text, wchar_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, character, &state);
  if (length != static_cast<std::size_t>(-1)) text.append(bytes, length);
}

/// What stands for bytes not valid in the locale's charset, so that they stay visible: U+FFFD, or
/// "?" where the charset has no U+FFFD.
wchar_t replacement_character() {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, L'\uFFFD', &state) == static_cast<std::size_t>(-1) ? L'?' : L'\uFFFD';
}

}  // namespace

// The C library's wide characters are Unicode code points (glibc's in every locale), which the
// Unicode classes are asked about.
void ShownLine::show(std::string_view line, std::span<int> positions) {
  const std::vector<int> in_line(positions.begin(), positions.end());
  const auto move_positions = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = 0; i < in_line.size(); ++i) {
      const auto position = static_cast<std::size_t>(std::max(in_line[i], 0));
      if (position >= from && position < to) positions[i] = static_cast<int>(text_.size());
    }
  };
  text_.clear();
  std::mbstate_t state{};
  bool after_shown = false;
  for (std::size_t at = 0; at < line.size();) {
    wchar_t character = 0;
    std::size_t length = std::mbrtowc(&character, line.data() + at, line.size() - at, &state);
    const bool valid = length != 0 && length <= line.size() - at;
    if (!valid) {
      state = std::mbstate_t{};
      length = 1;
    }
    move_positions(at, at + length);
    if (!valid) {
      append_character(text_, replacement_character());
      after_shown = true;
    } else if (unicode::shows_as_itself(static_cast<char32_t>(character), after_shown) &&
               wcwidth(character) >= 0) {
      text_.append(line, at, length);
      after_shown = true;
    } else {
      unicode::append_escape(text_, static_cast<char32_t>(character));
      after_shown = false;
    }
    at += length;
  }
  move_positions(line.size(), SIZE_MAX);
}

void ShownLine::forget() {
  if (text_.capacity() > huge_size) text_ = std::string();
}

}  // namespace modinv

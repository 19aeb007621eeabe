#include "texts/text_table.hpp"

#include <algorithm>

namespace modinv {
namespace {

/// The letter of each placeholder of `text`, in order ("dd" for "%d, %d"); a '%' that ends the
/// text counts as a placeholder of its own kind, which no original has.
std::string placeholder_letters(std::string_view text) {
  std::string letters;
  for_each_placeholder(
      text, [&](std::size_t at) { letters += at + 1 < text.size() ? text[at + 1] : '%'; });
  return letters;
}

}  // namespace

TextTable::TextTable(const std::array<std::string, count>& converted_texts) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view text = converted_texts[i];
    first_part_[i] = parts_.size();
    std::size_t from = 0;
    const auto add_part = [&](std::size_t to) {
      parts_.push_back({all_.size(), to - from});
      all_ += text.substr(from, to - from);
    };
    for_each_placeholder(text, [&](std::size_t at) {
      add_part(at);
      from = at + 2;
    });
    add_part(text.size());
  }
}

const TextTable& TextTable::own() {
  static const TextTable table = [] {
    std::array<std::string, count> texts;
    std::copy(std::begin(texts::all), std::end(texts::all), texts.begin());
    return TextTable(texts);
  }();
  return table;
}

std::optional<TextTable> TextTable::converted(const Converter& convert) {
  std::array<std::string, count> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::string> text = convert(texts::all[i]);
    if (!text || placeholder_letters(*text) != placeholder_letters(texts::all[i]))
      return std::nullopt;
    texts[i] = std::move(*text);
  }
  return TextTable(texts);
}

}  // namespace modinv

#include "texts/text_table.hpp"

#include <algorithm>

namespace modinv {
namespace {

/// The letter of each placeholder of `text`, in order ("dd" for "%d, %d"); a '%' that ends the
/// text counts as a placeholder of its own kind, which no original has.
std::string placeholders_of(std::string_view text) {
  std::string letters;
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 2)) {
    letters += at + 1 < text.size() ? text[at + 1] : '%';
  }
  return letters;
}

}  // namespace

TextTable::TextTable(const std::array<std::string, count>& converted_texts) {
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view text = converted_texts[i];
    first_part_[i] = parts_.size();
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%')) {
      parts_.push_back({all_.size(), at});
      all_ += text.substr(0, at);
      text.remove_prefix(at + 2);
    }
    parts_.push_back({all_.size(), text.size()});
    all_ += text;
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
    if (!text || placeholders_of(*text) != placeholders_of(texts::all[i])) return std::nullopt;
    texts[i] = std::move(*text);
  }
  return TextTable(texts);
}

}  // namespace modinv

// Every fixed text in the charset it is written in, cut at its placeholders once: the console
// builds its table when it takes a charset, and from then on writes a prompt or a result message
// without converting anything.
#pragma once

#include "texts/fill.hpp"
#include "texts/texts.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modinv {

class TextTable {
 public:
  /// Converts a text from UTF-8; nullopt when it cannot.
  using Converter = std::function<std::optional<std::string>(std::string_view utf8)>;

  /// The program's own texts, in UTF-8.
  static const TextTable& own();

  /// Every text through `convert`; nullopt when a text does not convert, or comes out with other
  /// placeholders ("%d", "%s", in order) than its original.
  static std::optional<TextTable> converted(const Converter& convert);

  /// A text with placeholders, to fill().
  template <std::size_t Placeholders>
  CutText<Placeholders> cut(texts::Key<Placeholders> key) const {
    CutText<Placeholders> text;
    const Span* span = &parts_[first_part_[key.index]];
    for (std::string_view& part : text.parts) part = view(*span++);
    return text;
  }

  /// A text without placeholders, whole.
  std::string_view whole(texts::Key<0> key) const { return cut(key).parts[0]; }

 private:
  /// A piece of `all_`; kept as offsets rather than views, so that a table is copied and moved
  /// as any value.
  struct Span {
    std::size_t at;
    std::size_t size;
  };

  static constexpr std::size_t count = std::size(texts::all);

  /// `converted_texts`, in the order of texts::all, each with the placeholders of its original.
  explicit TextTable(const std::array<std::string, count>& converted_texts);

  std::string_view view(Span span) const { return {all_.data() + span.at, span.size}; }

  std::string all_;                            // every text, one after the other
  std::vector<Span> parts_;                    // each text's parts, in order
  std::array<std::size_t, count> first_part_;  // where in parts_ each text's parts begin
};

}  // namespace modinv

// What the reports are worded from, in the console's charset: the one road every text takes into
// it. Fixed texts come from the console's table of texts, converted once when the charset was
// taken; text from the input (an answer quoted, a character refused), in UTF-8, is converted as a
// report is put together. Numbers and escapes are ASCII, the same bytes in every charset.
#pragma once

#include "texts/text_table.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace modinv {

class ReportWords {
 public:
  /// Appends `utf8` (well-formed) to `out` in the table's charset.
  using Encode = std::function<void(std::string& out, std::string_view utf8)>;

  ReportWords(const TextTable& texts, Encode encode) : texts_(texts), encode_(std::move(encode)) {}

  /// The program's own texts in UTF-8, into which input text goes as it is.
  static const ReportWords& own() {
    static const ReportWords words(TextTable::own(),
                                   [](std::string& out, std::string_view utf8) { out += utf8; });
    return words;
  }

  const TextTable& texts() const { return texts_; }

  /// Appends `utf8`, taken from the input, in the texts' charset.
  void append_input(std::string& out, std::string_view utf8) const { encode_(out, utf8); }

 private:
  const TextTable& texts_;
  Encode encode_;
};

}  // namespace modinv

// What the reports are worded from, in the console's charset: the one road every text takes into
// it. Fixed texts come from the console's table of texts, converted once when the charset was
// taken; text from the input (an answer quoted, a character refused), in UTF-8, is converted as a
// report is put together. Numbers and escapes are ASCII, the same bytes in every charset.
#pragma once

#include "charset/charset.hpp"
#include "texts/text_table.hpp"

#include <string>
#include <string_view>

namespace modinv {

/// The console's charset as the reports use it: its table of texts, and its encoder for text
/// from the input.
class ReportCharset {
 public:
  explicit ReportCharset(Charset& charset) : charset_(charset) {}

  /// The program's own texts in UTF-8, into which input text goes as it is.
  static const ReportCharset& own() {
    static Charset utf8 = Charset::utf8();
    static const ReportCharset own_charset(utf8);
    return own_charset;
  }

  const TextTable& texts() const { return charset_.texts(); }

  /// Appends `utf8` (well-formed), taken from the input, in the texts' charset.
  void append_input(std::string& out, std::string_view utf8) const {
    std::string scratch;
    out += charset_.encode(utf8, scratch);
  }

 private:
  Charset& charset_;
};

}  // namespace modinv

// The console's character set: answers arrive in it and every text leaves in it.
#pragma once

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace modinv {

class Charset {
 public:
  /// The charset of the current LC_CTYPE locale. The C locale's ASCII, and any charset that
  /// cannot hold the program's Chinese texts, are taken as UTF-8.
  static Charset of_locale();
  /// The charset the C library names `codeset` (as nl_langinfo(CODESET) does), by the same rules.
  static Charset of_codeset(const std::string& codeset);
  /// A charset by its iconv name, such as "GB18030"; nullopt when iconv does not know it.
  static std::optional<Charset> named(const std::string& name);
  static Charset utf8();

  const std::string& name() const { return name_; }
  bool is_utf8() const { return to_utf8_ == nullptr; }

  /// `bytes` in UTF-8, or nullopt when they are not valid in this charset. The result views
  /// either `bytes` itself or `scratch`. A UTF-8 byte-order mark that starts `bytes` is read as
  /// what it is, U+FEFF, in any charset: a file saved as UTF-8 with one is then refused for its
  /// mark as it is in a UTF-8 console, rather than for the characters the mark's bytes make here.
  std::optional<std::string_view> decode(std::string_view bytes, std::string& scratch);

  /// The byte offset of the first byte of `bytes` that does not begin a valid character of this
  /// charset; only for bytes that decode refuses.
  std::size_t invalid_at(std::string_view bytes);

  /// `utf8` (well-formed) in this charset; views either `utf8` itself or `scratch`.
  std::string_view encode(std::string_view utf8, std::string& scratch);

 private:
  struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
  };
  using Converter = std::unique_ptr<void, IconvCloser>;

  Charset(std::string name, Converter to_utf8, Converter from_utf8)
      : name_(std::move(name)), to_utf8_(std::move(to_utf8)), from_utf8_(std::move(from_utf8)) {}

  bool holds_program_texts();
  /// The size of the UTF-8 byte-order mark that starts `bytes` in a charset other than UTF-8;
  /// 0 when there is none.
  std::size_t utf8_mark_size(std::string_view bytes) const;
  /// Appends `run` (UTF-8 characters, none of them ASCII) in this charset to `out`.
  void append_encoded_run(std::string_view run, std::string& out);

  std::string name_;
  Converter to_utf8_;    // null for UTF-8 itself
  Converter from_utf8_;  // null for UTF-8 itself
};

}  // namespace modinv

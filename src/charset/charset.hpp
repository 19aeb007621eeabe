// The console's character set: answers arrive in it and every text leaves in it.
#pragma once

#include "charset/conversion.hpp"
#include "texts/text_table.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace modinv {

/// The most bytes a character takes in any charset the console speaks.
inline constexpr std::size_t longest_character = 4;

/// Converts `text` to UTF-8 or from it, replacing `converted`; false where it cannot.
using Conversion = std::function<bool(std::string_view text, std::string& converted)>;

/// Whether a charset, read by `decode` and written by `encode`, keeps what the program takes for
/// granted of every charset it speaks: each byte below 0x80 is that ASCII character, read and
/// written alike (answers are scanned and numbers written as ASCII bytes, and only the other runs
/// of a text are converted), and no character takes more than `longest_character` bytes (an
/// answer read in part ends at most that many bytes less one inside a character).
bool keeps_ascii_and_short_characters(const Conversion& decode, const Conversion& encode);

/// Makes `locale` ("" for the environment's) the LC_CTYPE locale; false where there is none of
/// that name. Only the charset is taken: the program's texts are its own and its numbers ASCII,
/// and each other category would cost a file to load at every start. The one place that sets it,
/// so that what the C library's multibyte functions decode after is decided here alone.
bool take_ctype_locale(const char* locale);

class Charset {
 public:
  /// The charset of the current LC_CTYPE locale (on Windows: of the ANSI code page). The C
  /// locale's ASCII, and any charset that named() refuses, are taken as UTF-8.
  static Charset of_locale();
  /// The charset the C library names `codeset` (as nl_langinfo(CODESET) does), by the same rules.
  static Charset of_codeset(const std::string& codeset);
  /// A charset by its name, such as "GB18030" (iconv's names; on Windows "CP" and the code page's
  /// number, such as "CP936"), with its table of texts; nullopt when iconv
  /// does not know it, when it breaks what the program takes for granted, or when it cannot hold
  /// every text of the program.
  static std::optional<Charset> named(const std::string& name);
  static Charset utf8();

  const std::string& name() const { return name_; }
  bool is_utf8() const { return to_utf8_ == nullptr; }
  /// Whether of_codeset took UTF-8 in place of the charset it was given, which the C library's
  /// multibyte functions in that locale then do not speak.
  bool stands_in_for_codeset() const { return stands_in_for_codeset_; }
  /// Every fixed text in this charset.
  const TextTable& texts() const { return texts_; }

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
  using Converter = conversion::ConverterHandle;

  Charset(std::string name, Converter to_utf8, Converter from_utf8, TextTable texts)
      : name_(std::move(name)),
        to_utf8_(std::move(to_utf8)),
        from_utf8_(std::move(from_utf8)),
        texts_(std::move(texts)) {}

  /// The size of the UTF-8 byte-order mark that starts `bytes` in a charset other than UTF-8;
  /// 0 when there is none.
  std::size_t utf8_mark_size(std::string_view bytes) const;
  /// Appends `run` (UTF-8 characters, none of them ASCII) in this charset to `out`.
  void append_encoded_run(std::string_view run, std::string& out);

  std::string name_;
  Converter to_utf8_;    // null for UTF-8 itself
  Converter from_utf8_;  // null for UTF-8 itself
  TextTable texts_;
  bool stands_in_for_codeset_ = false;
};

}  // namespace modinv

#include "charset/charset.hpp"

#include "charset/conversion.hpp"
#include "charset/utf8.hpp"

#include <algorithm>
#include <cctype>
#include <clocale>

namespace modinv {
namespace {

bool names_utf8(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "UTF-8" || name == "UTF8";
}

/// Characters of ours that a charset may write as another one of its own: GB2312 has no em dash
/// U+2014, but writes the dashes of "——" as the horizontal bar U+2015 at the same place (A1AA).
struct StandIn {
  std::string_view ours;
  std::string_view theirs;
};
constexpr StandIn stand_ins[] = {{"\u2014", "\u2015"}};

/// Runs the UTF-8 to charset `converter` over all of `utf8`, replacing `output`; where the
/// charset lacks a character of ours, its stand-in is tried before giving up.
bool encode_with_stand_ins(conversion::Converter& converter, std::string_view utf8,
                           std::string& output) {
  if (conversion::convert(converter, utf8, output)) return true;
  std::string piece;
  output.clear();
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    const char* const character = p;
    if (next_code_point(p, end) == invalid_code_point) return false;
    std::string_view text(character, static_cast<std::size_t>(p - character));
    if (!conversion::convert(converter, text, piece)) {
      const auto stand_in = std::find_if(std::begin(stand_ins), std::end(stand_ins),
                                         [text](const StandIn& s) { return s.ours == text; });
      if (stand_in == std::end(stand_ins) ||
          !conversion::convert(converter, stand_in->theirs, piece))
        return false;
    }
    output += piece;
  }
  return true;
}

}  // namespace

bool take_ctype_locale(const char* locale) { return std::setlocale(LC_CTYPE, locale) != nullptr; }

bool keeps_ascii_and_short_characters(const Conversion& decode, const Conversion& encode) {
  std::string converted;
  for (int byte = 0; byte < 0x80; ++byte) {
    const char c = static_cast<char>(byte);
    const std::string_view ascii(&c, 1);
    if (!decode(ascii, converted) || converted != ascii) return false;
    if (!encode(ascii, converted) || converted != ascii) return false;
  }
  // Trying every character would cost some 50 ms at each start; a charset with longer characters
  // has whole ranges of them, which a sample finds: every 64th code point of the Basic
  // Multilingual Plane and every 4096th past it.
  std::string character;
  for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x10000 ? 64 : 4096) {
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates are no characters
    character.clear();
    append_utf8(character, c);
    if (encode(character, converted) && converted.size() > longest_character) return false;
  }
  return true;
}

Charset Charset::utf8() { return Charset("UTF-8", nullptr, nullptr, TextTable::own()); }

std::optional<Charset> Charset::named(const std::string& name) {
  if (names_utf8(name)) return utf8();
  conversion::ConverterHandle to = conversion::open("UTF-8", name);
  if (to == nullptr) return std::nullopt;
  conversion::ConverterHandle from = conversion::open(name, "UTF-8");
  if (from == nullptr) return std::nullopt;
  Charset charset(name, std::move(to), std::move(from), TextTable::own());
  const auto converting = [](const Converter& converter) {
    return [&converter](std::string_view text, std::string& converted) {
      return conversion::convert(*converter, text, converted);
    };
  };
  if (!keeps_ascii_and_short_characters(converting(charset.to_utf8_),
                                        converting(charset.from_utf8_)))
    return std::nullopt;
  std::optional<TextTable> texts =
      TextTable::converted([&charset](std::string_view text) -> std::optional<std::string> {
        std::string encoded;
        if (!encode_with_stand_ins(*charset.from_utf8_, text, encoded)) return std::nullopt;
        return encoded;
      });
  if (!texts) return std::nullopt;
  charset.texts_ = std::move(*texts);
  return charset;
}

Charset Charset::of_codeset(const std::string& codeset) {
  // The C locale's charset, as glibc and musl, and as the BSDs and macOS name it, has no Chinese:
  // UTF-8 takes its place without asking iconv.
  const bool c_locale = codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII";
  std::optional<Charset> charset = c_locale ? std::nullopt : named(codeset);
  if (charset) return std::move(*charset);
  Charset stand_in = utf8();
  stand_in.stands_in_for_codeset_ = true;
  return stand_in;
}

std::size_t Charset::utf8_mark_size(std::string_view bytes) const {
  constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
  return !is_utf8() && bytes.starts_with(utf8_byte_order_mark) ? utf8_byte_order_mark.size() : 0;
}

std::optional<std::string_view> Charset::decode(std::string_view bytes, std::string& scratch) {
  if (is_ascii(bytes)) return bytes;
  if (is_utf8()) return is_valid_utf8(bytes) ? std::optional(bytes) : std::nullopt;
  const std::size_t mark = utf8_mark_size(bytes);
  if (!conversion::convert(*to_utf8_, bytes.substr(mark), scratch)) return std::nullopt;
  scratch.insert(0, bytes.substr(0, mark));
  return scratch;
}

std::size_t Charset::invalid_at(std::string_view bytes) {
  const char* const end = bytes.data() + bytes.size();
  const char* p = bytes.data() + utf8_mark_size(bytes);
  if (is_utf8()) {
    while (p < end) {
      const char* const character = p;
      if (next_code_point(p, end) == invalid_code_point)
        return static_cast<std::size_t>(character - bytes.data());
    }
    return bytes.size();
  }
  const std::string_view rest(p, static_cast<std::size_t>(end - p));
  return static_cast<std::size_t>(p - bytes.data()) +
         conversion::convertible_start(*to_utf8_, rest);
}

std::string_view Charset::encode(std::string_view utf8, std::string& scratch) {
  if (is_utf8() || is_ascii(utf8)) return utf8;
  // ASCII is the same bytes in every charset we accept, so only the runs of other characters
  // are converted, each apart: one that cannot be stays as it is without taking the rest along.
  scratch.clear();
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    const char* run = p;
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    scratch.append(run, p);
    run = p;
    while (p < end && static_cast<unsigned char>(*p) >= 0x80) ++p;
    if (p > run)
      append_encoded_run(std::string_view(run, static_cast<std::size_t>(p - run)), scratch);
  }
  return scratch;
}

void Charset::append_encoded_run(std::string_view run, std::string& out) {
  std::string encoded;
  // Every text we write is either fixed, checked at start, or came in through this charset.
  if (!encode_with_stand_ins(*from_utf8_, run, encoded)) encoded = run;
  out += encoded;
}

}  // namespace modinv

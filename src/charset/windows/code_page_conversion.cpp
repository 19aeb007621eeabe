// The conversions through Windows' own code pages (MultiByteToWideChar and WideCharToMultiByte,
// by way of UTF-16), GB18030's through modinv's own (gb18030.hpp), and the charset of the ANSI
// code page. A charset's name here is "CP" and its code page's number, such as "CP936" (GBK) or
// "CP54936" (GB18030); UTF-8 never comes here, as Charset speaks it itself.
#include "charset/charset.hpp"
#include "charset/conversion.hpp"
#include "charset/windows/code_page_names.hpp"
#include "charset/windows/gb18030.hpp"

#include <windows.h>

#include <charconv>
#include <climits>
#include <optional>

namespace modinv {
namespace conversion {

struct Converter {
  UINT code_page;
  bool to_utf8;  // else from UTF-8
  std::wstring wide;
};

namespace {

/// GB18030's code page, which modinv converts itself.
constexpr UINT gb18030_code_page = 54936;

}  // namespace

void ConverterCloser::operator()(Converter* converter) const { delete converter; }

namespace {

/// The code page `name` names, where Windows has it.
std::optional<UINT> code_page_named(std::string_view name) {
  // GB18030 by the name the rest of the world gives it, too.
  if (name == "GB18030") return gb18030_code_page;
  if (!name.starts_with("CP")) return std::nullopt;
  name.remove_prefix(2);
  UINT number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (number != gb18030_code_page && !IsValidCodePage(number)) return std::nullopt;
  return number;
}

/// `bytes` of `code_page` as UTF-16 into `wide`; false where they are not valid there.
bool to_wide(UINT code_page, std::string_view bytes, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  if (bytes.size() > INT_MAX) return false;
  const auto length = static_cast<int>(bytes.size());
  const int wide_length =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (wide_length <= 0) return false;
  wide.resize(static_cast<std::size_t>(wide_length));
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(),
                             wide_length) == wide_length;
}

/// `wide` in `code_page`, replacing `bytes`; false where the code page lacks a character, which
/// Windows would otherwise write as its default character or one that looks like it.
bool from_wide(UINT code_page, std::wstring_view wide, std::string& bytes) {
  bytes.clear();
  if (wide.empty()) return true;
  if (wide.size() > INT_MAX) return false;
  const auto length = static_cast<int>(wide.size());
  // UTF-8 holds every character, and takes neither flag nor default character.
  const bool holds_all = code_page == CP_UTF8;
  const DWORD flags = holds_all ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL defaulted = FALSE;
  BOOL* const used_default = holds_all ? nullptr : &defaulted;
  const int size =
      WideCharToMultiByte(code_page, flags, wide.data(), length, nullptr, 0, nullptr, used_default);
  if (size <= 0 || defaulted) return false;
  bytes.resize(static_cast<std::size_t>(size));
  return WideCharToMultiByte(code_page, flags, wide.data(), length, bytes.data(), size, nullptr,
                             used_default) == size &&
         !defaulted;
}

}  // namespace

ConverterHandle open(const std::string& to, const std::string& from) {
  const bool to_utf8 = to == "UTF-8";
  const std::optional<UINT> code_page = code_page_named(to_utf8 ? from : to);
  if (!code_page) return nullptr;
  if (*code_page == gb18030_code_page)
    return ConverterHandle(new Converter{*code_page, to_utf8, {}});
  // Windows knows more code pages than it can convert (Wine lacks GB18030's): one that cannot
  // convert an ASCII digit both ways is no use.
  std::wstring wide;
  std::string bytes;
  if (!to_wide(*code_page, "0", wide) || !from_wide(*code_page, wide, bytes) || bytes != "0")
    return nullptr;
  return ConverterHandle(new Converter{*code_page, to_utf8, {}});
}

bool convert(Converter& converter, std::string_view input, std::string& output) {
  if (converter.code_page == gb18030_code_page) {
    return converter.to_utf8 ? gb18030::to_utf8(input, output) : gb18030::from_utf8(input, output);
  }
  if (converter.to_utf8) {
    return to_wide(converter.code_page, input, converter.wide) &&
           from_wide(CP_UTF8, converter.wide, output);
  }
  return to_wide(CP_UTF8, input, converter.wide) &&
         from_wide(converter.code_page, converter.wide, output);
}

std::size_t convertible_start(Converter& converter, std::string_view input) {
  if (converter.code_page == gb18030_code_page) return gb18030::valid_start(input);
  // Character by character, each the shortest run of bytes that converts: only the answer that
  // is refused for its bytes comes here.
  std::size_t at = 0;
  while (at < input.size()) {
    std::size_t length = 1;
    while (length <= longest_character && at + length <= input.size() &&
           !to_wide(converter.code_page, input.substr(at, length), converter.wide)) {
      ++length;
    }
    if (length > longest_character || at + length > input.size()) break;
    at += length;
  }
  return at;
}

}  // namespace conversion

std::string charset_name(unsigned code_page) {
  return code_page == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(code_page);
}

Charset Charset::of_locale() { return of_codeset(charset_name(GetACP())); }

}  // namespace modinv

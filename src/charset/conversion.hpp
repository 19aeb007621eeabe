// Converting text between a charset and UTF-8, as the platform does it: iconv on POSIX systems
// (charset/iconv_conversion.cpp), the code pages' own functions on Windows
// (charset/windows/code_page_conversion.cpp). Charset builds everything else on these.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace modinv::conversion {

/// One direction of a conversion, as the platform holds it.
struct Converter;
struct ConverterCloser {
  void operator()(Converter* converter) const;
};
using ConverterHandle = std::unique_ptr<Converter, ConverterCloser>;

/// A converter from the charset named `from` to the one named `to`, one of them UTF-8; null
/// where the platform knows no such charset.
ConverterHandle open(const std::string& to, const std::string& from);

/// Runs `converter` over all of `input`, replacing `output`; false on bytes it cannot convert,
/// and where the target charset has no such character (also where the platform would put a
/// stand-in of its own).
bool convert(Converter& converter, std::string_view input, std::string& output);

/// The size of the longest start of `input` that `converter` takes whole: where the first byte
/// that does not begin a valid character is, or a character cut short by the end.
std::size_t convertible_start(Converter& converter, std::string_view input);

}  // namespace modinv::conversion

// GB18030 (code page 54936) converted by modinv itself, from tables ICU gives at build time
// (tools/unicode_tables/make_gb18030_tables.cpp): Wine converts no such code page, and one
// conversion on every Windows is the one tested here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace modinv::gb18030 {

/// `bytes` in UTF-8, replacing `utf8`; false where they are not valid GB18030.
bool to_utf8(std::string_view bytes, std::string& utf8);

/// `utf8` (well-formed or not) in GB18030, replacing `bytes`; false where it is not UTF-8.
bool from_utf8(std::string_view utf8, std::string& bytes);

/// The size of the longest start of `bytes` that is whole GB18030 characters.
std::size_t valid_start(std::string_view bytes);

}  // namespace modinv::gb18030

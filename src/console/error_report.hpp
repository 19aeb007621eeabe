// The one-line reports that end a session, in UTF-8.
#pragma once

#include "console/answer_source.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace modinv {

std::string not_an_integer_report(std::uint64_t line_number, std::string_view answer);
std::string invalid_bytes_report(std::uint64_t line_number, std::string_view charset_name);
std::string input_ended_report(Awaited awaited);
/// A line from a terminal as long as the kernel's line mode keeps, so possibly cut.
std::string line_too_long_report(std::uint64_t line_number, std::size_t limit);
std::string read_error_report(int error_number);
std::string write_error_report(int error_number);

/// `text` (well-formed UTF-8) as it may be shown on a terminal: control and other non-printing
/// characters and the backslash as escapes (\x1B, \u{202E}, \\), and a long text cut to its head
/// and tail with its length in characters.
std::string printable_excerpt(std::string_view text);

}  // namespace modinv

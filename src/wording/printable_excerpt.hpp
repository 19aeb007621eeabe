// How a text from the input is quoted in a report: as a terminal can show it without acting on
// it, and short.
#pragma once

#include "wording/report_charset.hpp"

#include <string>
#include <string_view>

namespace modinv {

/// `text` (well-formed UTF-8) as it may be shown on a terminal, in the charset of `charset`:
/// control and other non-printing characters and the backslash as escapes (\x1B, \u{202E}, \\), and
/// a long text cut to its head and tail with its length in characters. `whole`: false when `text`
/// is only the beginning of a longer text, which the length then says.
std::string printable_excerpt(std::string_view text, bool whole = true,
                              const ReportCharset& charset = ReportCharset::own());

/// Appends `text` (well-formed UTF-8) to `out` escaped as printable_excerpt escapes it, uncut.
void append_printable(std::string& out, std::string_view text,
                      const ReportCharset& charset = ReportCharset::own());

}  // namespace modinv

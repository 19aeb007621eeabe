// The one-line reports that end a session, in UTF-8.
#pragma once

#include "console/session_end.hpp"
#include "console/terminals.hpp"
#include "streams/answer_source.hpp"
#include "streams/stream_failure.hpp"
#include "texts/text_table.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace modinv {

/// `answer` (UTF-8, decoded from the console's charset, which `charset_name` names) quoted, then
/// where and why it is not an integer. `whole`: false when only the beginning of a longer line
/// was read.
std::string not_an_integer_report(std::uint64_t line_number, std::string_view charset_name,
                                  std::string_view answer, bool whole = true);
/// `answer` (in the console's charset), whose first invalid byte is at `offset`.
std::string invalid_bytes_report(std::uint64_t line_number, std::string_view charset_name,
                                 std::string_view answer, std::size_t offset);
std::string input_ended_report(Awaited awaited);
/// The terminal went away while the answer to `awaited` was typed.
std::string terminal_gone_report(Awaited awaited);
/// A line from a terminal as long as the kernel's line mode keeps, so possibly cut.
std::string line_too_long_report(std::uint64_t line_number, std::size_t limit);
std::string stream_failure_report(const StreamFailure& failure);
/// In the charset of `table`, put together beforehand: when memory runs out, nothing more can
/// be converted.
std::string out_of_memory_report(const TextTable& table = TextTable::own());
std::string input_is_output_report();

/// The report that ends the session as it goes to standard error, on a line of its own: a prompt
/// may still stand on the terminal's line when no answer was echoed after it.
std::string ending_report(const SessionEnd& end, const Terminals& terminals);

}  // namespace modinv

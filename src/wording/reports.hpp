// The one-line reports that end a session, in the console's charset (report_charset.hpp).
#pragma once

#include "streams/answer_source.hpp"
#include "streams/stream_failure.hpp"
#include "texts/text_table.hpp"
#include "wording/report_charset.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace modinv {

/// `answer` (UTF-8, decoded from the console's charset, which `charset_name` names) quoted, then
/// where and why it is not an integer. `whole`: false when only the beginning of a longer line
/// was read.
std::string not_an_integer_report(std::uint64_t line_number, std::string_view charset_name,
                                  std::string_view answer, bool whole = true,
                                  const ReportCharset& charset = ReportCharset::own());
/// `answer` (in the console's charset), whose first invalid byte is at `offset`.
std::string invalid_bytes_report(std::uint64_t line_number, std::string_view charset_name,
                                 std::string_view answer, std::size_t offset,
                                 const TextTable& texts = TextTable::own());
std::string input_ended_report(Awaited awaited, const TextTable& texts = TextTable::own());
/// The terminal went away while the answer to `awaited` was typed.
std::string terminal_gone_report(Awaited awaited, const TextTable& texts = TextTable::own());
/// A line from a terminal as long as the kernel's line mode keeps, so possibly cut.
std::string line_too_long_report(std::uint64_t line_number, std::size_t limit,
                                 const TextTable& texts = TextTable::own());
std::string stream_failure_report(const StreamFailure& failure,
                                  const TextTable& texts = TextTable::own());
/// Put together beforehand: when memory runs out, nothing more can be.
std::string out_of_memory_report(const TextTable& texts = TextTable::own());
/// The thread the session was to run on could not be made, pthread_create() failing with
/// `error_number`.
std::string no_thread_report(int error_number, const TextTable& texts = TextTable::own());
std::string input_is_output_report(const TextTable& texts = TextTable::own());

}  // namespace modinv

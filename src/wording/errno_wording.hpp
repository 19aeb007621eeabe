// Why a read or write of a standard stream failed, in words.
#pragma once

#include "streams/stream_failure.hpp"
#include "texts/text_table.hpp"

#include <string>

namespace modinv {

/// The cause of `failure`, in the charset of `texts`: the usual ones in words of their own,
/// anything rarer by its errno name, which can be looked up, or else by its number. The C
/// library's wording would be English, or in the locale's charset, not the console's.
std::string errno_wording(const StreamFailure& failure, const TextTable& texts);

/// `error_number` by its errno name, or else by its number, in the charset of `texts`.
std::string errno_name_or_number(int error_number, const TextTable& texts);

}  // namespace modinv

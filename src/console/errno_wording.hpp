// Why a read or write of a standard stream failed, in words.
#pragma once

#include "streams/stream_failure.hpp"

#include <string>

namespace modinv {

/// The cause of `failure` (UTF-8): the usual ones in words of their own, anything rarer by its
/// errno name, which can be looked up, or else by its number. The C library's wording would be
/// English, or in the locale's charset rather than UTF-8.
std::string errno_wording(const StreamFailure& failure);

}  // namespace modinv

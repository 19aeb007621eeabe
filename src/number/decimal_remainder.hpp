// The remainder of an integer entered as decimal text, taken from the digits themselves: for a
// long a and a modulus of one word, a mod n is all the computation needs of a, and reading its
// digits once costs a small part of converting them to limbs.
#pragma once

#include <cstdint>
#include <string_view>

namespace modinv {

/// The value of the ASCII `digits` modulo m, for 0 < m < word_limit.
std::uint64_t remainder_of_digits(std::string_view digits, std::uint64_t m);

}  // namespace modinv

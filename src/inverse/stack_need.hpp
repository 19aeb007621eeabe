// How deep on the stack the computation of a pair goes: GMP keeps temporaries of up to 32 KiB
// each on the stack and recurses on huge numbers, so that making the rows and the message of a
// pair of some thousand digits goes more than 100 KiB deep.
#pragma once

#include <cstddef>

namespace modinv {

/// How deep on the stack making the rows and the message of a pair may go, when the larger of
/// its numbers has `limbs` limbs: GMP's recursion and temporaries, with the frames of our own
/// code around them. A generous bound, from measurements.
std::size_t stack_need(std::size_t limbs);

/// The same for the largest numbers memory could hold: enough for any pair.
std::size_t deepest_stack_need();

}  // namespace modinv

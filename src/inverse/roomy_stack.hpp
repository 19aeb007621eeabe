// GMP keeps temporaries of up to 32 KiB each on the stack and recurses on huge numbers: making
// the rows and the message of a pair of some thousand digits goes more than 100 KiB deep, more
// than a tight stack limit (`ulimit -s 32`) leaves. Such a pair is computed where a stack that
// deep can be had: on the calling thread's own stack when its limit leaves the room below the
// caller, else on a thread with a stack of that size, else not at all (running out of memory).
#pragma once

#include <cstddef>
#include <functional>

namespace modinv {

/// How deep on the stack making the rows and the message of a pair may go, when the larger of
/// its numbers has `limbs` limbs: GMP's recursion and temporaries, with the frames of our own
/// code around them and a thread's own descriptor. A generous bound, from measurements.
std::size_t stack_need(std::size_t limbs);

/// Whether the calling thread's stack takes `depth` bytes more below the caller: its limit
/// leaves the room, and what of it the system has not yet mapped for the stack is mapped now
/// (where an address-space limit leaves room for that), so that the stack cannot fail to grow
/// halfway. Where the stack cannot be found (no /proc), a quarter of its limit is taken for the
/// room. Meant for one thread, the program's own.
bool stack_has_room_for(std::size_t depth);

/// Runs `work` on a thread with a stack of `depth` bytes of its own and returns once it is done,
/// passing on what it throws. Where no such thread can be had, memory has run out, as in
/// operator new: the new handler is called, or else std::bad_alloc thrown.
void run_with_stack_of(std::size_t depth, const std::function<void()>& work);

}  // namespace modinv

// Room on the stack for the deepest the session goes. Two moments go deep: the line editor's
// start-up, which reads the terminal's description into buffers on the stack, and GMP's
// arithmetic on huge numbers, which keeps temporaries there and recurses. A tight stack limit
// (`ulimit -s 32`) leaves less than either needs. So the whole session runs on a stack with room
// for the deeper of the two: the program's own where its limit leaves that much, else a thread's
// of that size; and the main thread's stack, which grows as it is used, is mapped ahead of a
// deep computation where an address-space limit could stop it growing halfway.
#pragma once

#include <cstddef>
#include <functional>
#include <system_error>

namespace modinv {

/// Runs `session` where the stack has `depth` bytes of room below it: on the calling thread, the
/// program's main one, when its stack limit leaves that much, else on a thread with a stack of
/// that size, allocated whole. The calling thread then holds every signal off while it waits, so
/// that signals reach the thread that runs the session, as they would the main one. Where no
/// stack that size can be mapped, memory has run out: as in operator new, the new handler is
/// called, or else std::bad_alloc thrown; where the stack can be had but not the thread (a limit
/// on the number of processes, `ulimit -u`), NoThreadForSession is thrown. Passes on what
/// `session` throws.
void run_with_stack_room(std::size_t depth, const std::function<void()>& session);

/// The thread for the session could not be made: the error pthread_create() gave.
struct NoThreadForSession : std::system_error {
  explicit NoThreadForSession(int error_number)
      : std::system_error(error_number, std::generic_category()) {}
};

/// Makes sure the `depth` bytes below the caller are mapped where the stack grows as it is used
/// (the main thread's), so that an address-space limit that cannot take them shows here, as
/// running out of memory (the new handler, as above), rather than as a signal in the middle of a
/// computation. The caller must be within the room run_with_stack_room made.
void map_stack_below(std::size_t depth);

}  // namespace modinv

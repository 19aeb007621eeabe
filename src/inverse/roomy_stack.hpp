// GMP's subquadratic algorithms keep their temporaries on the stack, some hundred KiB deep for
// numbers of a million digits: more than a tight stack limit (`ulimit -s 64`) leaves the
// program's own thread.
#pragma once

#include <functional>

namespace modinv {

/// Runs `work` on a thread with a stack of its own, which the stack limit does not bound, and
/// returns once it is done; runs it right here when no such thread can be had.
void run_with_roomy_stack(const std::function<void()>& work);

}  // namespace modinv

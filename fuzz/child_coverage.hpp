// Coverage seen in a child process, carried back to the parent. libFuzzer learns what an input
// reached from the coverage counters the compiler put in the program, but a forked child counts
// in a copy of its own: the child leaves its counters in memory shared with the parent as it
// ends, and the parent adds them to its own once the child is gone. Without coverage (the
// replay build) all three do nothing.
#pragma once

namespace modinv::fuzz {

/// In the parent, before forking: clears what an earlier child left.
void prepare_child_coverage();

/// In the child, as it ends, by whatever road: allocates nothing.
void leave_child_coverage();

/// In the parent, once the child has ended: what the child ran counts as run by this input.
void take_child_coverage();

}  // namespace modinv::fuzz

// What must still be done when a signal ends the program: a terminal put back as it was found.
// One handler takes every signal whose default action ends the process, by a rule over all the
// signals the system has rather than a list of names, runs that step and then lets the signal
// take its default action. SIGKILL cannot be caught: it leaves the terminal as it is.
//
// A signal the parent ignores stays ignored, and a signal that ends the program ends this process
// alone, never its process group: the handler raises it again with its default action.
#pragma once

namespace modinv::ending_signals {

/// A step to take before the program ends by `signal_number`. It runs in a signal handler, so it
/// may only call what is async-signal-safe.
using Step = void (*)(int signal_number);

/// From now on, `step` runs whenever a signal whose default action ends the program is about to
/// end it. One step, set once.
void run_before_ending(Step step);

/// From now on, a write past the file-size limit (`ulimit -f`) fails with EFBIG, to be reported,
/// rather than end the program by SIGXFSZ; a SIGXFSZ that comes from anywhere else (`kill -XFSZ`)
/// still ends it as its default action would, after the step where one is set. The kernel sends
/// the signal of a write past the limit as sent by the writing process itself, which no other
/// signal of this program's is. A SIGXFSZ whoever started the program ignores stays ignored.
void fail_writes_past_file_size_limit();

}  // namespace modinv::ending_signals

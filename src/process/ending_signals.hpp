// What must still be done when a signal ends the program: a terminal put back as it was found, a
// file left with whole results only. Each such step registers here, and one handler runs them
// all before the signal takes its default action.
//
// A signal the parent ignores stays ignored, and a signal that ends the program ends this process
// alone, never its process group: the handler raises it again with its default action.
#pragma once

namespace modinv::ending_signals {

/// A step to take before the program ends by `signal_number`. It runs in a signal handler, so it
/// may only call what is async-signal-safe.
using Step = void (*)(int signal_number);

/// Runs `step`, after the steps added before it, whenever a signal whose default action ends the
/// program is about to end it; the first step added installs the handler. At most four steps.
void add_step(Step step);

}  // namespace modinv::ending_signals

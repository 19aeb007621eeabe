// Why the program ends: there is no normal end, only a failure to go on.
#pragma once

namespace modinv {

/// Why the program ends, each with the exit status that tells a script which it was.
enum class Ending {
  input_ended = 1,          // where a is asked: every pair was answered
  answer_refused = 2,       // an answer that is not an integer, or the input ended after a
  surroundings_failed = 3,  // a read or write error, no memory, input and output one file, the
                            // terminal gone in the middle of an answer
};

inline int exit_status(Ending ending) { return static_cast<int>(ending); }

}  // namespace modinv

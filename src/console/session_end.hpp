// How a session ends: there is no normal end, only a failure to go on.
#pragma once

#include <string>
#include <system_error>

namespace modinv {

/// Why the program ends, each with the exit status that tells a script which it was.
enum class Ending {
  input_ended = 1,          // where a is asked: every pair was answered
  answer_refused = 2,       // an answer that is not an integer, or the input ended after a
  surroundings_failed = 3,  // a read or write error, no memory, input and output one file
};

inline int exit_status(Ending ending) { return static_cast<int>(ending); }

/// Thrown wherever the session cannot go on, and returned by run_session.
struct SessionEnd {
  std::string report;      // UTF-8, for standard error; empty for a quiet end
  Ending ending = Ending::surroundings_failed;
  bool at_prompt = false;  // no answer line came after the last prompt
};

enum class StandardStream { input, output, error };

/// A read or write of a standard stream that failed. The byte streams throw it; only the reports
/// put it into words.
struct StreamFailure : std::system_error {
  StreamFailure(StandardStream failed, int error_number, bool other_way = false)
      : std::system_error(error_number, std::generic_category()),
        stream(failed),
        open_the_other_way(other_way) {}
  StandardStream stream;
  /// EBADF from a descriptor that is open, but only for writing where it is read or the other
  /// way round (`modinv 0>file`), rather than closed.
  bool open_the_other_way;
};

}  // namespace modinv

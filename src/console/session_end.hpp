// How a session ends: there is no normal end, only a failure to go on.
#pragma once

#include <string>
#include <system_error>

namespace modinv {

/// Thrown wherever the session cannot go on, and returned by run_session.
struct SessionEnd {
  std::string report;      // UTF-8, for standard error; empty for a quiet end
  bool at_prompt = false;  // no answer line came after the last prompt
};

enum class StandardStream { input, output, error };

/// A read or write of a standard stream that failed. The byte streams throw it; only the reports
/// put it into words.
struct StreamFailure : std::system_error {
  StreamFailure(StandardStream failed, int error_number)
      : std::system_error(error_number, std::generic_category()), stream(failed) {}
  StandardStream stream;
};

}  // namespace modinv

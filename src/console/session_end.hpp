// How a session ends, and what is said about it.
#pragma once

#include "process/ending.hpp"

#include <string>

namespace modinv {

/// Thrown wherever the session cannot go on, and returned by run_session.
struct SessionEnd {
  std::string report;  // UTF-8, for standard error; empty for a quiet end
  Ending ending = Ending::surroundings_failed;
  bool at_prompt = false;  // no answer line came after the last prompt
};

}  // namespace modinv

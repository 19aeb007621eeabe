// How a session ends: there is no normal end, only a failure to go on.
#pragma once

#include <string>

namespace modinv {

/// Thrown wherever the session cannot go on. `report` is the UTF-8 text for standard error; it is
/// empty for a quiet end, such as a reader that closed our standard output.
struct SessionEnd {
  std::string report;
};

}  // namespace modinv

// A result message as one text, for comparing it.
#pragma once

#include "inverse/message.hpp"

#include <string>

namespace modinv::testing {

inline std::string joined(const Message& message) {
  std::string whole;
  std::size_t done = 0;
  for (const auto& run : message.long_digits_runs()) {
    whole.append(message.text(), done, run.at - done);
    whole += run.digits;
    done = run.at;
  }
  whole.append(message.text(), done);
  return whole;
}

}  // namespace modinv::testing

// A result message as one text, for comparing it.
#pragma once

#include "wording/message.hpp"

#include <string>

namespace modinv::testing {

inline std::string joined(const Message& message) {
  std::string whole;
  for (const std::string_view piece : message.pieces()) whole += piece;
  return whole;
}

}  // namespace modinv::testing

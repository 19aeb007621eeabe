// Strings joined from pieces. GCC 12 warns wrongly (-Wrestrict) about some chains of + on
// std::string; appending piece by piece, as this does, keeps it quiet.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace modinv::testing {

inline std::string concatenated(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string_view piece : pieces) joined += piece;
  return joined;
}

}  // namespace modinv::testing

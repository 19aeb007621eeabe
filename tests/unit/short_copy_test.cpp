// Copies of a few bytes: every size through each width of fixed-size copies and past them.
#include "streams/short_copy.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modinv {
namespace {

TEST(ShortCopy, CopiesExactlyTheBytesAskedForAtEverySize) {
  // The bytes around the target must stay as they were: a copy that overlaps wrongly or runs past
  // the size shows there.
  std::string from(80, '\0');
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('A' + i % 50);
  for (std::size_t size = 0; size <= 70; ++size) {
    for (std::size_t offset : {0, 3}) {
      std::string to(100, '.');
      copy_bytes(to.data() + 10, from.data() + offset, size);
      const std::string expected =
          std::string(10, '.') + from.substr(offset, size) + std::string(90 - size, '.');
      ASSERT_EQ(to, expected) << size << " bytes";
    }
  }
}

}  // namespace
}  // namespace modinv

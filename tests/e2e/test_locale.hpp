// A GB18030 locale for the tests, built once with localedef, since a fresh machine has none.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace modinv::testing {

/// The environment variables that select zh_CN.GB18030, or nullopt when it cannot be built.
std::optional<std::vector<std::string>> gb18030_environment();

}  // namespace modinv::testing

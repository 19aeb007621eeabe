// Locales for the tests, built once with localedef, since a fresh machine has none but C.UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace modinv::testing {

/// The environment variables that select the locale `language` (such as "zh_CN") in
/// `charmap` (such as "GB18030"), with TERM=xterm; nullopt when it cannot be built.
std::optional<std::vector<std::string>> made_locale_environment(const std::string& language,
                                                                const std::string& charmap);

/// zh_CN in GB18030.
inline std::optional<std::vector<std::string>> gb18030_environment() {
  return made_locale_environment("zh_CN", "GB18030");
}

}  // namespace modinv::testing

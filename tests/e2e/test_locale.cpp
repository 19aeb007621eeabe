#include "e2e/test_locale.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace modinv::testing {

std::optional<std::vector<std::string>> gb18030_environment() {
  namespace fs = std::filesystem;
  const fs::path directory = fs::temp_directory_path() / "modinv-test-locales";
  const fs::path locale = directory / "zh_CN.GB18030";
  if (!fs::exists(locale / "LC_CTYPE")) {
    // Built aside and renamed into place, so that test processes running at once never see
    // half a locale.
    fs::create_directories(directory);
    const fs::path aside = directory / ("building-" + std::to_string(getpid()));
    const std::string command =
        "localedef -i zh_CN -f GB18030 '" + aside.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::error_code ignored;
    fs::rename(aside, locale, ignored);
    fs::remove_all(aside, ignored);
    if (!fs::exists(locale / "LC_CTYPE")) return std::nullopt;
  }
  return std::vector<std::string>{"LOCPATH=" + directory.string(), "LC_ALL=zh_CN.GB18030",
                                  "TERM=xterm"};
}

}  // namespace modinv::testing

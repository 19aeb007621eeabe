#include "e2e/test_locale.hpp"

#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>

namespace modinv::testing {

std::optional<std::vector<std::string>> made_locale_environment(const std::string& language,
                                                                const std::string& charmap) {
  namespace fs = std::filesystem;
  // Locale files are read in the byte order of the C library that reads them: a program built for
  // a big-endian machine and run under an emulator needs them built so.
  constexpr bool big_endian = std::endian::native == std::endian::big;
  const fs::path directory =
      fs::temp_directory_path() / (big_endian ? "modinv-test-locales-be" : "modinv-test-locales");
  const std::string name = language + "." + charmap;
  const fs::path locale = directory / name;
  if (!fs::exists(locale / "LC_CTYPE")) {
    // Built aside and renamed into place, so that test processes running at once never see
    // half a locale.
    fs::create_directories(directory);
    const fs::path aside = directory / ("building-" + name + "-" + std::to_string(getpid()));
    const std::string command =
        std::string("localedef ") + (big_endian ? "--big-endian" : "--little-endian") + " -i " +
        language + " -f " + charmap + " '" + aside.string() + "' >/dev/null 2>&1";
    // localedef warns, and exits 1, about characters the charmap lacks; the locale is usable.
    [[maybe_unused]] const int status = std::system(command.c_str());
    std::error_code ignored;
    if (fs::exists(aside / "LC_CTYPE")) fs::rename(aside, locale, ignored);
    fs::remove_all(aside, ignored);
    if (!fs::exists(locale / "LC_CTYPE")) return std::nullopt;
  }
  return std::vector<std::string>{"LOCPATH=" + directory.string(), "LC_ALL=" + name, "TERM=xterm"};
}

}  // namespace modinv::testing

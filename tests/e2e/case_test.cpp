// Whole sessions as data. Each folder under cases/ holds one session: `stdin`, the exact `stdout`
// and `stderr` it gives, the exit `status`, and optionally `environment` (lines of NAME=value, or
// "made-locale LANGUAGE CHARMAP" for a locale built with localedef; C.UTF-8 otherwise). Every
// case runs from a pipe and from a regular file. The inputs are also the session fuzzers' seeds.
#include "e2e/child_process.hpp"
#include "e2e/test_locale.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace modinv::testing {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::vector<std::string> environment_of(const fs::path& folder) {
  if (!fs::exists(folder / "environment")) return {"LC_ALL=C.UTF-8"};
  std::vector<std::string> environment;
  std::istringstream lines(contents(folder / "environment"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, language, charmap;
    words >> first;
    if (first != "made-locale") {
      environment.push_back(line);
      continue;
    }
    words >> language >> charmap;
    const auto made = made_locale_environment(language, charmap);
    if (!made) throw std::runtime_error("localedef could not build " + language + "." + charmap);
    environment.insert(environment.end(), made->begin(), made->end());
  }
  return environment;
}

TEST(Cases, EachSessionGivesExactlyItsOutputFromAPipeAndFromAFile) {
  std::vector<fs::path> folders(fs::directory_iterator(MODINV_CASES_DIR), {});
  std::sort(folders.begin(), folders.end());
  ASSERT_GT(folders.size(), 20u);
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    const std::string output = contents(folder / "stdout");
    const std::string errors = contents(folder / "stderr");
    const int status = std::stoi(contents(folder / "status"));
    for (const StandardInput kind : {StandardInput::pipe, StandardInput::file}) {
      const char* const from = kind == StandardInput::pipe ? "from a pipe" : "from a file";
      const Outcome outcome = run_modinv({.input = contents(folder / "stdin"),
                                          .stdin_kind = kind,
                                          .environment = environment_of(folder)});
      EXPECT_EQ(outcome.output, output) << name << ", " << from;
      EXPECT_EQ(outcome.errors, errors) << name << ", " << from;
      EXPECT_EQ(outcome.exit_status, status)
          << name << ", " << from << ", signal " << outcome.signal;
    }
  }
}

}  // namespace
}  // namespace modinv::testing

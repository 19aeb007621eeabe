// Whole sessions as data. Each folder under cases/ holds one session: `stdin`, the exact `stdout`
// and `stderr` it gives, the exit `status`, and optionally `environment` (lines of NAME=value, or
// "made-locale LANGUAGE CHARMAP" for a locale built with localedef; C.UTF-8 otherwise). Every
// case runs from a pipe and from a regular file, as a test of its own named after its folder. The
// inputs are also the session fuzzers' seeds.
#include "e2e/child_process.hpp"
#include "e2e/test_locale.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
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

/// The names of the case folders, in order; none when the folder of cases cannot be read.
std::vector<std::string> case_names() {
  std::error_code error;
  std::vector<std::string> names;
  for (fs::directory_iterator entry(MODINV_CASES_DIR, error), end; !error && entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// A case's test name: its folder's name, with each character a test name cannot hold (such as
/// '-') as '_'.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// With no folder found, the parameterised test below would have no case and pass unseen.
TEST(Cases, AreFound) { EXPECT_FALSE(case_names().empty()) << MODINV_CASES_DIR; }

/// A case, by its folder's name.
class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, GivesExactlyItsOutput) {
  const fs::path folder = fs::path(MODINV_CASES_DIR) / GetParam();
  const std::string output = contents(folder / "stdout");
  const std::string errors = contents(folder / "stderr");
  const int status = std::stoi(contents(folder / "status"));
  for (const StandardInput kind : {StandardInput::pipe, StandardInput::file}) {
    const char* const from = kind == StandardInput::pipe ? "from a pipe" : "from a file";
    const Outcome outcome = run_modinv({.input = contents(folder / "stdin"),
                                        .stdin_kind = kind,
                                        .environment = environment_of(folder)});
    EXPECT_EQ(outcome.output, output) << from;
    EXPECT_EQ(outcome.errors, errors) << from;
    EXPECT_EQ(outcome.exit_status, status) << from << ", signal " << outcome.signal;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, ::testing::ValuesIn(case_names()), test_name);

}  // namespace
}  // namespace modinv::testing

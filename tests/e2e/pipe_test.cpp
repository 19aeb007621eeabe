// The whole program through pipes, where the input is made rather than kept as a case: huge
// numbers, huge refused answers, and standard streams that fail.
#include "e2e/child_process.hpp"
#include "support/prompts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modinv::testing {
namespace {

const std::string prompts = prompt_a + prompt_n;

TEST(PipedSession, AnswersMillionDigitNumbersExactly) {
  // 10^k + 1 and 10^k have no common factor: (10^k + 1)·1 − 10^k = 1, so the inverse is 1.
  const std::string ten_power = "1" + std::string(1'000'000, '0');
  const std::string ten_power_plus_one = ten_power.substr(0, ten_power.size() - 1) + "1";
  const Outcome outcome = run_modinv({.input = ten_power_plus_one + "\n" + ten_power + "\n"});
  EXPECT_EQ(outcome.output, prompts + "gcd(" + ten_power_plus_one + ", " + ten_power +
                                ") = 1 \n a的逆元：1\n" + prompt_a);
}

TEST(PipedSession, ShortensTheReportOfAHugeRejectedAnswer) {
  // Digits all the way, so the line is read whole before its last character refuses it.
  const std::string answer = std::string(5'000'000, '1') + "x";
  const Outcome outcome = run_modinv({.input = answer + "\n"});
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_EQ(outcome.errors,
            "modinv：第 1 行不是整数：“" + std::string(40, '1') + "…" + std::string(15, '1') +
                "x（共 5000001 个字符）”——第 5000001 个字符“x”（U+0078）：不是十进制数字。\n");
}

TEST(FaultySurroundings, EveryFailureIsReportedWithStatusThree) {
  const struct {
    const char* why;
    Launch launch;
    const char* report;
  } cases[] = {
      {"standard input closed",
       {.input = "", .stdin_kind = StandardInput::closed},
       "modinv：无法读取标准输入：流已关闭（EBADF）\n"},
      {"standard input a directory",
       {.input = "", .stdin_kind = StandardInput::directory},
       "modinv：无法读取标准输入：这是一个目录（EISDIR）\n"},
      {"standard output full",
       {.input = "3\n7\n", .stdout_kind = StandardOutput::full_device},
       "modinv：无法写入标准输出：设备上没有剩余空间（ENOSPC）\n"},
      {"standard input open for writing only",
       {.input = "", .stdin_kind = StandardInput::write_only_file},
       "modinv：无法读取标准输入：未以读方式打开（EBADF）\n"},
      {"standard output open for reading only",
       {.input = "3\n7\n", .stdout_kind = StandardOutput::read_only_file},
       "modinv：无法写入标准输出：未以写方式打开（EBADF）\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run_modinv(c.launch);
    EXPECT_EQ(outcome.exit_status, 3) << c.why;
    EXPECT_EQ(outcome.errors, c.report) << c.why;
  }
}

TEST(FaultySurroundings, InputThatIsAlsoTheOutputIsLeftUntouched) {
  const std::string input = "3\n7\n4\n6\n";
  for (const StandardOutput output :
       {StandardOutput::input_file_appended, StandardOutput::input_file_rewritten,
        StandardOutput::input_descriptor}) {
    const Outcome outcome =
        run_modinv({.input = input, .stdin_kind = StandardInput::file, .stdout_kind = output});
    EXPECT_EQ(outcome.output, input) << "output kind " << static_cast<int>(output);
    EXPECT_EQ(outcome.errors,
              "modinv：标准输入和标准输出是同一个文件，写入会毁掉尚未读取的输入，因此未作处理。\n");
    EXPECT_EQ(outcome.exit_status, 3);
  }
}

TEST(FaultySurroundings, RunningOutOfMemoryWhileStartingEndsWithTheReport) {
  // Just below the start-up address space the program's own first allocations fail, at which one
  // depends on the build and the libraries: at every limit it either starts or ends with the
  // report. (Lower, the C library's loader fails first, with its own message and status 127.) In
  // the C locale, which needs no locale file: where a locale archive is mapped at start, a limit
  // below it only makes the C library fall back to the C locale.
  if (MODINV_SANITIZED || MODINV_EMULATED) GTEST_SKIP() << "the limit bounds more than modinv";
  const Launch launch{.input = "3\n7\n", .environment = {"LC_ALL=C"}};
  const std::size_t startup_kib = startup_address_space(launch) / 1024;
  int reports = 0;
  for (std::size_t kib = startup_kib - 4 * 1024; kib <= startup_kib + 1024; kib += 50) {
    Launch limited = launch;
    limited.address_space_limit = kib * 1024;
    const Outcome outcome = run_modinv(limited);
    if (outcome.exit_status == 127) continue;
    if (outcome.exit_status == 3) {
      EXPECT_EQ(outcome.errors, "modinv：内存不足，无法继续。\n") << kib << " KiB";
      ++reports;
    } else {
      EXPECT_EQ(outcome.exit_status, 1)
          << kib << " KiB, signal " << outcome.signal << ": " << outcome.errors;
    }
  }
  EXPECT_GT(reports, 0) << "no limit in the band made the start-up run out of memory";
}

}  // namespace
}  // namespace modinv::testing

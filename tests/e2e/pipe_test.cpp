// The whole program through pipes: exact output bytes, the error report and the exit status.
#include "e2e/child_process.hpp"
#include "e2e/test_locale.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modinv::testing {
namespace {

const std::string prompt_a = "请输入a的值：";
const std::string prompt_n = "请输入n的值：";
const std::string prompts = prompt_a + prompt_n;

struct Case {
  const char* why;
  std::string input;
  std::string output;
  const char* report_mentions;  // nullptr: the session ends at end of input
};

TEST(PipedSession, AnswersAndEndsAsSpecified) {
  const Case cases[] = {
      {"one query, then end of input", "3\n7\n",
       prompts + "gcd(3, 7) = 1 \n a的逆元：-2\n" + prompt_a, nullptr},
      {"two independent queries", "3\n7\n4\n6\n",
       prompts + "gcd(3, 7) = 1 \n a的逆元：-2\n" + prompts + "无逆元，gcd(4, 6) = 2\n" + prompt_a,
       nullptr},
      {"accepted forms", " 42 \n+7\n007\n1_2\n\u3000\uFF15\u3000\n5\n",
       prompts + "无逆元，gcd(42, 7) = 7\n" + prompts + "gcd(7, 12) = 1 \n a的逆元：-5\n" +
           prompts + "无逆元，gcd(5, 5) = 5\n" + prompt_a,
       nullptr},
      {"valid a, then end of input", "3\n", prompts, nullptr},
      {"empty input", "", prompt_a, nullptr},
      {"full-width minus ends at the first prompt", "\uFF0D3\n7\n", prompt_a, "\uFF0D3"},
      {"minus then blank", "- 3\n7\n", prompt_a, "- 3"},
      {"decimal fraction", "3.5\n7\n", prompt_a, "3.5"},
      {"hexadecimal prefix", "0x10\n7\n", prompt_a, "0x10"},
      {"grouping comma", "1,000\n7\n", prompt_a, "1,000"},
      {"empty line", "\n7\n", prompt_a, "“”"},
      {"bad n keeps the earlier result", "3\n7\n4\nsix\n",
       prompts + "gcd(3, 7) = 1 \n a的逆元：-2\n" + prompts, "six"},
      {"escape sequences are shown escaped", "\x1B]0;owned\x07\n", prompt_a, "\\x1B]0;owned\\x07"},
      {"NUL inside an answer", std::string("1\0" "2\n", 4), prompt_a, "1\\x002"},
      {"bytes that are not UTF-8", "\xC0\xAF\n", prompt_a, "UTF-8"},
      {"no line break after the last answer", "3\n7", prompts + "gcd(3, 7) = 1 \n a的逆元：-2\n" +
       prompt_a, nullptr},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run_modinv({.input = c.input});
    EXPECT_EQ(outcome.output, c.output) << c.why;
    EXPECT_EQ(outcome.exit_status, 1) << c.why;
    const std::string mention = c.report_mentions ? c.report_mentions : "输入已结束";
    EXPECT_NE(outcome.errors.find(mention), std::string::npos) << c.why << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors.find('\x1B'), std::string::npos) << c.why;
    EXPECT_EQ(outcome.errors.back(), '\n') << c.why;
  }
}

TEST(PipedSession, TheCLocaleSpeaksUtf8) {
  const Outcome outcome = run_modinv({.input = "\uFF13\n7\n", .environment = {"LC_ALL=C"}});
  EXPECT_EQ(outcome.output, prompts + "gcd(3, 7) = 1 \n a的逆元：-2\n" + prompt_a);
}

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
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.errors, "modinv：第 1 行不是整数：“" + std::string(40, '1') + "…" +
                                std::string(15, '1') +
                                "x（共 5000001 个字符）”——第 5000001 个字符“x”（U+0078）：不是十进制数字。\n");
}

TEST(FaultySurroundings, EveryFailureIsReportedWithStatusOne) {
  const struct {
    const char* why;
    Launch launch;
    const char* report;
  } cases[] = {
      {"standard input closed", {.input = "", .stdin_kind = StandardInput::closed},
       "modinv：无法读取标准输入：流已关闭（EBADF）\n"},
      {"standard input a directory", {.input = "", .stdin_kind = StandardInput::directory},
       "modinv：无法读取标准输入：这是一个目录（EISDIR）\n"},
      {"standard output full", {.input = "3\n7\n", .stdout_kind = StandardOutput::full_device},
       "modinv：无法写入标准输出：设备上没有剩余空间（ENOSPC）\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run_modinv(c.launch);
    EXPECT_EQ(outcome.exit_status, 1) << c.why;
    EXPECT_EQ(outcome.errors, c.report) << c.why;
  }
}

TEST(Gb18030Session, ReadsAndWritesTheLocalesCharset) {
  const auto environment = gb18030_environment();
  ASSERT_TRUE(environment) << "localedef could not build zh_CN.GB18030";
  const std::string gb_prompt_a = "\xC7\xEB\xCA\xE4\xC8\xEB\x61\xB5\xC4\xD6\xB5\xA3\xBA";
  const std::string gb_prompt_n = "\xC7\xEB\xCA\xE4\xC8\xEBn\xB5\xC4\xD6\xB5\xA3\xBA";
  // Full-width 4 in ideographic spaces, then 6.
  const Outcome outcome =
      run_modinv({.input = "\xA1\xA1\xA3\xB4\xA1\xA1\n6\n", .environment = *environment});
  EXPECT_EQ(outcome.output, gb_prompt_a + gb_prompt_n + "\xCE\xDE\xC4\xE6\xD4\xAA\xA3\xAC" +
                                "gcd(4, 6) = 2\n" + gb_prompt_a);
  EXPECT_EQ(outcome.exit_status, 1);
}

TEST(Gb18030Session, RejectsBytesThatAreNotGb18030) {
  const auto environment = gb18030_environment();
  ASSERT_TRUE(environment) << "localedef could not build zh_CN.GB18030";
  // A lead byte followed by a line break is a cut character; the digits after it are no answer.
  const Outcome outcome = run_modinv({.input = "\x81\n7\n", .environment = *environment});
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_NE(outcome.errors.find("GB18030"), std::string::npos);
}

}  // namespace
}  // namespace modinv::testing

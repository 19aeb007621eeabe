// Hostile input and faulty surroundings, through the real binary: modinv answers exactly or ends
// with a short report and status 1, and never crashes, hangs or lets control sequences through.
#include "e2e/child_process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace modinv::testing {
namespace {

const std::string prompt_a = "请输入a的值：";
const std::string prompt_n = "请输入n的值：";

TEST(Abuse, BadInputEndsWithAShortEscapedReport) {
  const struct {
    const char* why;
    std::string input;
    std::string output;
    std::string report_mentions;
  } cases[] = {
      {"invalid bytes at the first prompt", "\xFE\xFF\n7\n", prompt_a, "UTF-8"},
      {"invalid bytes at the second prompt", "3\n7\xC3\n", prompt_a + prompt_n, "UTF-8"},
      {"NUL bytes inside an answer", std::string("4\0\0" "2\n", 5), prompt_a, "4\\x00\\x002"},
      {"control sequences", "1\x1B[1;31m\u009B\x07\b\n", prompt_a,
       "1\\x1B[1;31m\\u{009B}\\x07\\x08"},
      {"white space of every kind and nothing else",
       " \t\v\f\r\u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\n", prompt_a,
       "\\x09\\x0B\\x0C\\x0D\\u{0085}"},
      {"a 50 MB line of junk", std::string(50'000'000, '#') + "\n", prompt_a,
       "（共 50000000 个字符）"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run_modinv({.input = c.input});
    EXPECT_EQ(outcome.output, c.output) << c.why;
    EXPECT_EQ(outcome.exit_status, 1) << c.why;
    EXPECT_NE(outcome.errors.find(c.report_mentions), std::string::npos)
        << c.why << ": " << outcome.errors;
    EXPECT_LT(outcome.errors.size(), 400u) << c.why;
    for (const char control : {'\x1B', '\x07', '\b', '\0', '\r'}) {
      EXPECT_EQ(outcome.errors.find(control), std::string::npos) << c.why;
    }
  }
}

TEST(Abuse, AFiftyMegabyteNumberIsAnsweredExactlyInBoundedMemory) {
  // 10^k ≡ 1 (mod 3): one step reaches the remainder 1 with the inverse 1.
  const std::string a = "1" + std::string(50'000'000 - 1, '0');
  const Outcome outcome = run_modinv({.input = a + "\n3\n"});
  EXPECT_TRUE(outcome.output == prompt_a + prompt_n + "gcd(" + a + ", 3) = 1 \n a的逆元：1\n" +
                                    prompt_a)
      << "output of " << outcome.output.size() << " bytes differs";
  EXPECT_EQ(outcome.exit_status, 1);
  // The line, its digits, the number and the message: a small multiple of 50 MB. (Sanitizers
  // keep freed memory in quarantine, so their builds do not show the program's own figure.)
  if (!MODINV_SANITIZED) {
    EXPECT_LT(outcome.peak_memory_kib, 8 * 50'000);
  }
}

TEST(Abuse, AReaderThatHangsUpEndsTheProgramQuietly) {
  std::string input;
  for (int i = 0; i < 200'000; ++i) input += "3\n7\n";
  const Outcome outcome =
      run_modinv({.input = input, .stdout_kind = StandardOutput::pipe_closed_by_reader});
  EXPECT_TRUE(outcome.signal == SIGPIPE || outcome.exit_status == 1)
      << "status " << outcome.exit_status << ", signal " << outcome.signal;
  EXPECT_EQ(outcome.errors, "");
}

TEST(Abuse, CtrlCEndsAHugeComputationAtOnce) {
  const std::string a = "7" + std::string(999'999, '3');
  const std::string n = "9" + std::string(999'999, '1');
  const Outcome outcome = run_modinv({.input = a + "\n" + n + "\n", .interrupt_after_input = true});
  EXPECT_EQ(outcome.signal, SIGINT);
  EXPECT_EQ(outcome.output.find("gcd("), std::string::npos);
}

}  // namespace
}  // namespace modinv::testing

// Which stream carries the prompts, decided by which streams are terminals.
#include "e2e/child_process.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modinv::testing {
namespace {

const std::string prompts = "请输入a的值：请输入n的值：";
const std::string result = "gcd(3, 7) = 1 \n a的逆元：-2\n";

TEST(TerminalRule, BothTerminalsPutThePromptsOnStandardError) {
  // Ctrl-D at the start of a line is end of input at a terminal.
  const TerminalOutcome outcome = run_modinv_in_terminal({.keystrokes = "3\n7\n\x04"});
  EXPECT_EQ(outcome.errors.rfind(prompts + "请输入a的值：", 0), 0u) << outcome.errors;
  EXPECT_NE(outcome.errors.find("输入已结束"), std::string::npos) << outcome.errors;
  EXPECT_NE(outcome.screen.find("gcd(3, 7) = 1 \r\n a的逆元：-2\r\n"), std::string::npos)
      << outcome.screen;
  EXPECT_EQ(outcome.screen.find("请输入"), std::string::npos) << outcome.screen;
  EXPECT_EQ(outcome.exit_status, 1);
}

TEST(TerminalRule, OnlyOneTerminalKeepsThePromptsOnStandardOutput) {
  const TerminalOutcome input_only =
      run_modinv_in_terminal({.keystrokes = "3\n7\n\x04", .stdout_on_terminal = false});
  EXPECT_EQ(input_only.output, prompts + result + "请输入a的值：");
  EXPECT_EQ(input_only.errors.find("请输入"), std::string::npos);

  const TerminalOutcome output_only =
      run_modinv_in_terminal({.keystrokes = "3\n7\n", .stdin_on_terminal = false});
  EXPECT_NE(output_only.screen.find("请输入a的值：请输入n的值：gcd(3, 7)"), std::string::npos)
      << output_only.screen;
  EXPECT_EQ(output_only.errors.find("请输入"), std::string::npos);
}

}  // namespace
}  // namespace modinv::testing

// A person at a terminal: editing keys, recalled answers, long pastes, Ctrl-C and Ctrl-D,
// through the real binary in pseudo-terminals.
#include "e2e/terminal_driver.hpp"
#include "e2e/test_locale.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace modinv::testing {
namespace {

const std::string prompt_a = "请输入a的值：";
const std::string prompt_n = "请输入n的值：";
const std::string left = "\x1B[D";
const std::string up = "\x1B[A";
const std::string backspace = "\x7F";
const std::string home = "\x01";  // Ctrl-A
const std::string enter = "\r";
const std::string ctrl_d = "\x04";

TEST(LineEditor, EditsAndRecallsAnswers) {
  TerminalDriver terminal;
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type("2x3" + left + backspace + home + "1" + enter);  // 2x3 → 23 → 123
  ASSERT_TRUE(terminal.wait_for(prompt_n));
  terminal.type("10" + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(up + up + enter);  // back past 10 to 123
  ASSERT_TRUE(terminal.wait_for(prompt_n));
  terminal.type("\uFF15\uFF16" + backspace + enter);  // full-width ５６, one character erased
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(ctrl_d);
  const TerminalEnding ending = terminal.finish();

  EXPECT_EQ(ending.results, "gcd(123, 10) = 1 \n a的逆元：-3\ngcd(123, 5) = 1 \n a的逆元：2\n")
      << "only results reach standard output";
  EXPECT_EQ(ending.exit_status, 1);
  // The report starts on a line of its own, not after the prompt where Ctrl-D was typed.
  EXPECT_NE(ending.drawn.find("\r\nmodinv：输入已结束"), std::string::npos)
      << ending.drawn;
  EXPECT_TRUE(ending.terminal_restored);
}

TEST(LineEditor, TakesAPasteOfAHundredThousandDigitsWhole) {
  // 10^99999 + 7 ≡ 2 (mod 3), whose inverse the steps give as -1.
  const std::string a = "1" + std::string(99'998, '0') + "7";
  TerminalDriver terminal;
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(a + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_n));
  terminal.type("3" + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(ctrl_d);
  const TerminalEnding ending = terminal.finish();
  EXPECT_TRUE(ending.results.find("gcd(" + a + ", 3) = 1 \n a的逆元：-1\n") == 0)
      << "the answer was cut or altered: " << ending.results.size() << " bytes of results";
}

TEST(LineEditor, CtrlCEndsAtOnceAndRestoresTheTerminal) {
  TerminalDriver terminal;
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type("12\x03");
  const TerminalEnding ending = terminal.finish();
  EXPECT_EQ(ending.signal, SIGINT);
  EXPECT_EQ(ending.results.find("gcd"), std::string::npos);
  EXPECT_TRUE(ending.terminal_restored);
}

TEST(LineEditor, WorksInAGb18030Locale) {
  const auto environment = gb18030_environment();
  ASSERT_TRUE(environment) << "localedef could not build zh_CN.GB18030";
  const std::string gb_prompt_a = "\xC7\xEB\xCA\xE4\xC8\xEB\x61\xB5\xC4\xD6\xB5\xA3\xBA";
  const std::string gb_prompt_n = "\xC7\xEB\xCA\xE4\xC8\xEBn\xB5\xC4\xD6\xB5\xA3\xBA";
  TerminalDriver terminal(*environment);
  ASSERT_TRUE(terminal.wait_for(gb_prompt_a));
  terminal.type("\xA3\xB5\xA3\xB6" + backspace + enter);  // full-width ５６, one erased
  ASSERT_TRUE(terminal.wait_for(gb_prompt_n));
  terminal.type("7" + enter);
  ASSERT_TRUE(terminal.wait_for(gb_prompt_a));
  terminal.type(ctrl_d);
  const TerminalEnding ending = terminal.finish();
  EXPECT_EQ(ending.results.find("gcd(5, 7) = 1 \n a"), 0u) << ending.results;
  EXPECT_EQ(ending.exit_status, 1) << "signal " << ending.signal << ", drawn: " << ending.drawn;
}

}  // namespace
}  // namespace modinv::testing

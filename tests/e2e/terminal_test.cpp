// Which stream carries the prompts, decided by which streams are terminals.
#include "e2e/terminal_driver.hpp"
#include "support/prompts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modinv::testing {
namespace {

const std::string result = "gcd(3, 7) = 1 \n a的逆元：-2\n";

/// Answers 3 and 7 at the terminal, then ends the input with Ctrl-D.
TerminalEnding three_and_seven(TerminalDriver& terminal) {
  for (const char* keys : {"3\r", "7\r", "\x04"}) {
    if (!terminal.wait_for(keys[0] == '7' ? prompt_n : prompt_a)) break;
    terminal.type(keys);
  }
  return terminal.finish();
}

TEST(TerminalRule, BothTerminalsPutThePromptsOnStandardError) {
  TerminalDriver terminal(
      {.standard_output = Place::input_terminal, .standard_error = Place::pipe});
  const TerminalEnding ending = three_and_seven(terminal);
  EXPECT_EQ(ending.errors, prompt_a + prompt_n + prompt_a + "modinv：输入已结束，未读到a的值。\n");
  // The terminal shows the lines as typed and the result, and no prompt; Ctrl-D leaves no "^D".
  // Before each line the editor asks the terminal where its cursor is (ESC [6n), since the
  // prompt went elsewhere; this one never answers.
  const std::string ask = "\x1B[6n";
  EXPECT_EQ(ending.results, ask + "3\n" + ask + "7\n" + result + ask);
  EXPECT_EQ(ending.exit_status, 1);
}

TEST(TerminalRule, OnlyOneTerminalKeepsThePromptsOnStandardOutput) {
  TerminalDriver input_only({.standard_output = Place::pipe, .standard_error = Place::pipe});
  const TerminalEnding typed = three_and_seven(input_only);
  EXPECT_EQ(typed.results, prompt_a + prompt_n + result + prompt_a);
  EXPECT_EQ(typed.errors, "modinv：输入已结束，未读到a的值。\n");

  TerminalDriver output_only({.piped_input = "3\n7\n",
                              .standard_output = Place::input_terminal,
                              .standard_error = Place::pipe});
  const TerminalEnding piped = output_only.finish();
  EXPECT_EQ(piped.results, prompt_a + prompt_n + result + prompt_a);
  // The last prompt stands on the terminal: the report would go on its line, but it goes to a
  // pipe here.
  EXPECT_EQ(piped.errors, "modinv：输入已结束，未读到a的值。\n");
}

}  // namespace
}  // namespace modinv::testing

// A person at a terminal: editing keys as terminals send them, recall per prompt, long pastes,
// every locale, resizes, signals and what is left typed at the end, through the real binary in
// pseudo-terminals.
#include "e2e/terminal_driver.hpp"
#include "e2e/test_locale.hpp"
#include "support/concatenated.hpp"
#include "support/prompts.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace modinv::testing {
namespace {

const std::string left = "\x1B[D";
const std::string up = "\x1B[A";
const std::string backspace = "\x7F";
const std::string home = "\x01";  // Ctrl-A
const std::string enter = "\r";
const std::string ctrl_d = "\x04";

/// Types each answer after its prompt, then Ctrl-D at the next `a` prompt.
TerminalEnding answer(TerminalDriver& terminal, const std::vector<std::string>& answers,
                      const std::string& a_prompt = prompt_a,
                      const std::string& n_prompt = prompt_n) {
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (!terminal.wait_for(i % 2 == 0 ? a_prompt : n_prompt)) break;
    terminal.type(answers[i] + enter);
  }
  if (terminal.wait_for(a_prompt)) terminal.type(ctrl_d);
  return terminal.finish();
}

TEST(LineEditor, EditsAndRecallsEarlierAnswersOfTheSamePrompt) {
  TerminalDriver terminal;
  // 2x3 → 23 → 123; then at each prompt Up brings back that prompt's last answer.
  const TerminalEnding ending =
      answer(terminal, {"2x3" + left + backspace + home + "1", "10", up, up + backspace + "3"});
  EXPECT_EQ(ending.results, "gcd(123, 10) = 1 \n a的逆元：-3\ngcd(123, 13) = 1 \n a的逆元：-2\n")
      << "only results reach standard output";
  EXPECT_EQ(ending.exit_status, 1);
  // The report starts on a line of its own, not after the prompt where Ctrl-D was typed.
  EXPECT_NE(ending.drawn.find("\r\nmodinv：输入已结束"), std::string::npos) << ending.drawn;
  EXPECT_TRUE(ending.terminal_restored);
}

TEST(LineEditor, AnswersInEveryLocale) {
  const auto utf8 = made_locale_environment("zh_CN", "UTF-8");
  const auto gb18030 = gb18030_environment();
  ASSERT_TRUE(utf8 && gb18030) << "localedef could not build the test locales";
  const struct {
    const char* name;
    std::vector<std::string> environment;
    bool gb18030;
  } cases[] = {
      {"no locale variable", {"TERM=xterm"}, false},
      {"C", {"TERM=xterm", "LC_ALL=C"}, false},
      {"POSIX", {"TERM=xterm", "LANG=POSIX"}, false},
      {"C.UTF-8", {"TERM=xterm", "LC_ALL=C.UTF-8"}, false},
      {"a locale that does not exist", {"TERM=xterm", "LANG=zz_ZZ.UTF-8"}, false},
      {"zh_CN.UTF-8", *utf8, false},
      {"zh_CN.GB18030", *gb18030, true},
  };
  for (const auto& c : cases) {
    TerminalDriver terminal({.environment = c.environment});
    // The full-width ５ arrives in the locale's own bytes.
    const std::string five = c.gb18030 ? "\xA3\xB5" : "\uFF15";
    const TerminalEnding ending =
        answer(terminal, {"3", "7", five + "6" + backspace, "7"},
               c.gb18030 ? gb18030_prompt_a : prompt_a, c.gb18030 ? gb18030_prompt_n : prompt_n);
    const std::string inverse = c.gb18030 ? "a\xB5\xC4\xC4\xE6\xD4\xAA\xA3\xBA" : "a的逆元：";
    EXPECT_EQ(ending.results,
              "gcd(3, 7) = 1 \n " + inverse + "-2\ngcd(5, 7) = 1 \n " + inverse + "3\n")
        << c.name;
    EXPECT_EQ(ending.exit_status, 1) << c.name << ", signal " << ending.signal;
    EXPECT_TRUE(ending.terminal_restored) << c.name;
  }
}

TEST(LineEditor, KeysThatTerminalsSendEditTheLine) {
  const struct {
    const char* what;
    std::string keys;
    std::string answer;
  } keys[] = {
      {"Home as ESC [ 1 ~ (Linux console, PuTTY, screen)", "23\x1B[1~1", "123"},
      {"Home as ESC [ H (xterm)", "23\x1B[H1", "123"},
      {"Home as ESC O H (xterm in application mode)", "23\x1BOH1", "123"},
      {"Home as ESC [ 7 ~ (rxvt)", "23\x1B[7~1", "123"},
      {"End as ESC [ 4 ~", "12" + left + left + "\x1B[4~3", "123"},
      {"End as ESC [ F and ESC O F", "1" + left + "\x1B[F2" + left + left + "\x1BOF3", "123"},
      {"Delete as ESC [ 3 ~", "1293" + left + left + "\x1B[3~", "123"},
      {"Ctrl-Left as ESC [ 1 ; 5 D", "23\x1B[1;5D1", "123"},
      {"Alt-Left as ESC [ 1 ; 3 D, Ctrl-Right as ESC [ 1 ; 5 C", "2\x1B[1;3D1\x1B[1;5C3", "123"},
      {"Alt-Left as ESC ESC [ D (PuTTY)", "23\x1B\x1B[D1", "123"},
      {"bracketed paste markers", "\x1B[200~123\x1B[201~", "123"},
      {"Ctrl-U deletes from the start to the cursor", "99" + left + "\x15" + "12", "129"},
      {"Ctrl-E and Ctrl-B", "13" + home + "\x05\x02" + "2", "123"},
      {"Down at the newest answer keeps the line", "12\x1B[B3", "123"},
  };
  for (const char* term : {"TERM=xterm", "TERM=xterm-256color", "TERM=screen", "TERM=linux",
                           "TERM=vt100", "TERM=putty"}) {
    std::vector<std::string> answers;
    std::string expected;
    for (const auto& k : keys) {
      answers.push_back(k.keys);
      answers.push_back("1");  // n = 1: the message names a, with the inverse 0
      expected += "gcd(" + k.answer + ", 1) = 1 \n a的逆元：0\n";
    }
    TerminalDriver terminal({.environment = {"LC_ALL=C.UTF-8", term}});
    const TerminalEnding ending = answer(terminal, answers);
    EXPECT_EQ(ending.results, expected) << term;
  }
}

TEST(LineEditor, ReadsNoInitFile) {
  // readline would take these and edit in vi mode, with Ctrl-A at the end of the line.
  const std::string directory = ::testing::TempDir();
  const std::string init_file = directory + "/modinv-inputrc";
  {
    std::ofstream file(init_file);
    file << "set editing-mode vi\n\"\\C-a\": end-of-line\n";
  }
  std::filesystem::copy_file(init_file, directory + "/.inputrc",
                             std::filesystem::copy_options::overwrite_existing);
  TerminalDriver terminal({.environment = {"LC_ALL=C.UTF-8", "TERM=xterm", "INPUTRC=" + init_file,
                                           "HOME=" + directory}});
  const TerminalEnding ending = answer(terminal, {"23" + home + "1", "1"});
  EXPECT_EQ(ending.results, "gcd(123, 1) = 1 \n a的逆元：0\n");
}

TEST(LineEditor, KeysNeverChangeTheNumberBehindTheUsersBack) {
  const struct {
    const char* what;
    std::string typed;
    std::string report;  // empty: the answer is taken as 3
  } cases[] = {
      {"a Tab between digits", "3\t7", "modinv：第 1 行不是整数：“3\\x097”——第 2 个字符"},
      {"a Tab at the end is white space", " 3\t", ""},
      // \377 is the byte FF: an octal escape ends after three digits, where \x would go on.
      {"a byte not valid in UTF-8", "1\3772", "modinv：第 1 行不是整数：“1\uFFFD2”——第 2 个字符"},
      {"a C1 control character", "1\u00852", "modinv：第 1 行不是整数：“1\\u{0085}2”——第 2 个字符"},
  };
  for (const auto& c : cases) {
    TerminalDriver terminal;
    const TerminalEnding ending = answer(terminal, {c.typed, "7"});
    if (c.report.empty()) {
      EXPECT_EQ(ending.results, "gcd(3, 7) = 1 \n a的逆元：-2\n") << c.what;
    } else {
      EXPECT_EQ(ending.results, "") << c.what;
      EXPECT_NE(ending.drawn.find(c.report), std::string::npos) << c.what << ": " << ending.drawn;
    }
    EXPECT_EQ(ending.exit_status, c.report.empty() ? 1 : 2) << c.what;
  }
}

TEST(LineEditor, DrawsCharactersThatDoNotShowAsThemselvesAsEscapesInEveryLocale) {
  const auto utf8 = made_locale_environment("zh_CN", "UTF-8");
  const auto gb18030 = gb18030_environment();
  ASSERT_TRUE(utf8 && gb18030) << "localedef could not build the test locales";
  // The one-character CSI U+009B, which a terminal that takes C1 controls acts on, the
  // right-to-left override U+202E and the line separator U+2028, between digits.
  const std::vector<std::string> utf8_characters = {"\u009B", "\u202E", "\u2028"};
  const std::vector<std::string> gb18030_characters = {"\x81\x30\x83\x37", "\x81\x36\xA7\x31",
                                                       "\x81\x36\xA6\x35"};
  const std::string shown = "1\\u{009B}2\\u{202E}3\\u{2028}4";
  const struct {
    const char* name;
    std::vector<std::string> environment;
    const std::vector<std::string>& characters;  // in the locale's charset
    const std::string& prompt;
  } cases[] = {
      {"C.UTF-8", {"LC_ALL=C.UTF-8", "TERM=xterm"}, utf8_characters, prompt_a},
      {"C", {"LC_ALL=C", "TERM=xterm"}, utf8_characters, prompt_a},
      {"zh_CN.UTF-8", *utf8, utf8_characters, prompt_a},
      {"zh_CN.GB18030", *gb18030, gb18030_characters, gb18030_prompt_a},
      {"a dumb terminal", {"LC_ALL=C.UTF-8", "TERM=dumb"}, utf8_characters, prompt_a},
  };
  for (const auto& c : cases) {
    TerminalDriver terminal({.environment = c.environment});
    ASSERT_TRUE(terminal.wait_for(c.prompt)) << c.name;
    terminal.type(concatenated(
        {"1", c.characters[0], "2", c.characters[1], "3", c.characters[2], "4", enter}));
    const TerminalEnding ending = terminal.finish();
    EXPECT_NE(ending.drawn.find(c.prompt + shown), std::string::npos)
        << c.name << ": " << ending.drawn;
    for (const std::string& character : c.characters) {
      EXPECT_EQ(ending.drawn.find(character), std::string::npos) << c.name << ": drawn as it is";
    }
    // Refused, with the report naming the character typed.
    EXPECT_NE(ending.drawn.find("U+009B"), std::string::npos) << c.name << ": " << ending.drawn;
    EXPECT_EQ(ending.exit_status, 2) << c.name;
  }
}

TEST(LineEditor, TakesAPasteOfAHundredThousandDigitsWhole) {
  // 10^99999 + 7 ≡ 2 (mod 3), whose inverse the steps give as -1.
  const std::string a = "1" + std::string(99'998, '0') + "7";
  TerminalDriver terminal;
  const TerminalEnding ending = answer(terminal, {a, "3"});
  EXPECT_TRUE(ending.results.find("gcd(" + a + ", 3) = 1 \n a的逆元：-1\n") == 0)
      << "the answer was cut or altered: " << ending.results.size() << " bytes of results";
}

TEST(LineEditor, RecallKeepsAtMostAMegabyteOfAnswers) {
  // Two answers of 600,000 digits pass the bound together, so the older is dropped: Up twice
  // brings back the newer one only. Both are 2 (mod 3), whose inverse the steps give as -1.
  const std::string zeros(599'998, '0');
  const std::string older = concatenated({"1", zeros, "7"});
  const std::string newer = concatenated({"1", zeros, "4"});
  TerminalDriver terminal;
  const TerminalEnding ending = answer(terminal, {older, "3", newer, "3", up + up, "3"});
  std::string expected;
  for (const std::string* a : {&older, &newer, &newer}) {
    expected += "gcd(";
    expected += *a;
    expected += ", 3) = 1 \n a的逆元：-1\n";
  }
  EXPECT_TRUE(ending.results == expected) << ending.results.size() << " bytes of results";
}

TEST(LineEditor, TakesALongPasteWholeWhenOnlyStandardInputIsATerminal) {
  // 10^4999 + 7, past the 4095 bytes the kernel's line mode keeps.
  const std::string a = "1" + std::string(4'998, '0') + "7";
  for (const Place error : {Place::error_terminal, Place::pipe}) {
    TerminalDriver terminal({.standard_output = Place::pipe, .standard_error = error});
    const TerminalEnding ending = answer(terminal, {a, "3"});
    EXPECT_EQ(ending.results,
              prompt_a + prompt_n + "gcd(" + a + ", 3) = 1 \n a的逆元：-1\n" + prompt_a)
        << "the prompts stay on standard output, the answer whole";
    EXPECT_EQ(ending.exit_status, 1);
  }
}

TEST(LineEditor, TakesALongPasteWholeWhileTheLastResultIsWritten) {
  // The result for a 70,000-digit a overfills the pipe, whose reader waits: the program is
  // between two reads when the next answer is pasted, and the terminal must still not be in
  // line mode then.
  // 10^69999 + 7 and 10^4999 + 7.
  const std::string big = concatenated({"1", std::string(69'998, '0'), "7"});
  const std::string next = concatenated({"1", std::string(4'998, '0'), "7"});
  // Standard output is the pipe, so the prompts go there too, and reach the terminal by cat.
  TerminalDriver terminal({.standard_output = Place::input_terminal,
                           .standard_error = Place::input_terminal,
                           .shell_command = "\"$MODINV\" | { sleep 2; cat; }"});
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(big + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_n));
  terminal.type("3" + enter);
  EXPECT_FALSE(terminal.in_line_mode());
  terminal.type(next + enter + "3" + enter + ctrl_d);
  const TerminalEnding ending = terminal.finish();
  EXPECT_NE(ending.results.find("gcd(" + next + ", 3) = 1 \n a的逆元：-1\n"), std::string::npos)
      << "the second answer was cut";
}

TEST(LineEditor, LeavesNothingTypedForTheNextProgram) {
  for (const Place output : {Place::input_terminal, Place::pipe}) {
    TerminalDriver terminal({.standard_output = output, .standard_error = Place::error_terminal});
    ASSERT_TRUE(terminal.wait_for(prompt_a));
    // A paste that goes on past a bad answer: what follows it is no command for the shell.
    terminal.type("3\r7\r3.5\recho hi\r");
    const TerminalEnding ending = terminal.finish();
    EXPECT_NE(ending.results.find("gcd(3, 7) = 1"), std::string::npos);
    EXPECT_EQ(ending.exit_status, 2);
    EXPECT_EQ(ending.left_unread, "");
    EXPECT_TRUE(ending.terminal_restored);
  }
}

TEST(LineEditor, RedrawsAWrappedLineWhenTheWindowIsResized) {
  TerminalDriver terminal({.columns = 40});
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  const std::string digits(70, '1');
  terminal.type(digits);
  terminal.resize(25);
  // The line is drawn again, prompt first, from where it starts.
  EXPECT_TRUE(terminal.wait_for(prompt_a));
  terminal.type("2" + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_n));
  terminal.type("1" + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(ctrl_d);
  const TerminalEnding ending = terminal.finish();
  EXPECT_EQ(ending.results, "gcd(" + digits + "2, 1) = 1 \n a的逆元：0\n") << ending.drawn;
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

TEST(LineEditor, ASignalEndsTheProgramAloneNotTheScriptAroundIt) {
  TerminalDriver terminal({.shell_command = "\"$MODINV\"; echo \"script goes on after $?\""});
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type("12");
  terminal.signal_program(SIGTERM);
  const TerminalEnding ending = terminal.finish();
  EXPECT_NE(ending.results.find("script goes on after 143"), std::string::npos) << ending.results;
  EXPECT_EQ(ending.exit_status, 0);
  EXPECT_TRUE(ending.terminal_restored);
}

TEST(LineEditor, AnInterruptTheParentIgnoresLeavesTheSessionGoing) {
  TerminalDriver terminal({.shell_command = "trap '' INT; exec \"$MODINV\""});
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type("12");
  ASSERT_TRUE(terminal.wait_for("12"));
  terminal.type("\0033" + enter);  // Ctrl-C, then 3
  ASSERT_TRUE(terminal.wait_for(prompt_n));
  terminal.type("7" + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(ctrl_d);
  const TerminalEnding ending = terminal.finish();
  EXPECT_EQ(ending.results, "gcd(123, 7) = 1 \n a的逆元：2\n") << ending.drawn;
  EXPECT_EQ(ending.exit_status, 1);
}

}  // namespace
}  // namespace modinv::testing

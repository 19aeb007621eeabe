// A person at a terminal: editing keys as terminals send them, recall per prompt, long pastes,
// every locale, resizes, signals and what is left typed at the end, through the real binary in
// pseudo-terminals.
#include "e2e/child_process.hpp"
#include "e2e/terminal_driver.hpp"
#include "e2e/test_locale.hpp"
#include "support/concatenated.hpp"
#include "support/prompts.hpp"
#include "support/signals.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace modinv::testing {
namespace {

const std::string left = "\x1B[D";
const std::string up = "\x1B[A";
const std::string backspace = "\x7F";
const std::string home = "\x01";  // Ctrl-A
const std::string enter = "\r";
const std::string ctrl_d = "\x04";

/// The results of a session given `answers` through a pipe, each a line, in `environment`: its
/// standard output without the prompts, which at a terminal go elsewhere. What is typed at a
/// terminal is expected to give exactly these, whatever words the results come in.
std::string piped_results(const std::vector<std::string>& answers,
                          const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"},
                          const std::string& a_prompt = prompt_a,
                          const std::string& n_prompt = prompt_n) {
  std::string input;
  for (const std::string& line : answers) input += line + "\n";
  const Outcome piped = run_modinv({.input = input, .environment = environment});
  EXPECT_EQ(piped.exit_status, 1) << "not every answer was taken from the pipe: " << piped.errors;
  std::string results = piped.output;
  for (const std::string* prompt : {&a_prompt, &n_prompt}) {
    for (std::size_t at = results.find(*prompt); at != std::string::npos;
         at = results.find(*prompt, at)) {
      results.erase(at, prompt->size());
    }
  }
  return results;
}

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
    // The full-width ５ arrives in the locale's own bytes; the results leave in them, as they
    // do from a pipe.
    const std::string five = c.gb18030 ? "\xA3\xB5" : "\uFF15";
    const std::string& a_prompt = c.gb18030 ? gb18030_prompt_a : prompt_a;
    const std::string& n_prompt = c.gb18030 ? gb18030_prompt_n : prompt_n;
    const TerminalEnding ending =
        answer(terminal, {"3", "7", five + "6" + backspace, "7"}, a_prompt, n_prompt);
    EXPECT_EQ(ending.results,
              piped_results({"3", "7", five, "7"}, c.environment, a_prompt, n_prompt))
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
      {"Alt-B and Alt-F move by word", "23\033b1\033f4", "1234"},
      {"bracketed paste markers", "\x1B[200~123\x1B[201~", "123"},
      {"Insert, Page Up and Down, F1 also as the Linux console and with Shift as some terminals "
       "send it, Alt-Page Up as PuTTY sends it: nothing",
       "1\x1B[2~\x1B[5~\x1B[6~\x1BOP\x1B[[A\x1BO2P\x1B\x1B[5~23", "123"},
      {"Shift- and Alt-Delete, Ctrl- and Shift-Page Up, Shift-F5, Ctrl- and Shift-Insert, "
       "Ctrl-Shift-Left: nothing",
       "1\x1B[3;2~\x1B[3;3~\x1B[5;5~\x1B[5;2~\x1B[15;2~\x1B[2;5~\x1B[2;2~\x1B[1;6D23", "123"},
      {"Ctrl-U deletes from the start to the cursor", "99" + left + "\x15" + "12", "129"},
      {"Ctrl-E and Ctrl-B", "13" + home + "\x05\x02" + "2", "123"},
      {"Down at the newest answer keeps the line", "12\x1B[B3", "123"},
      // Octal escapes end after three digits, where \x would go on.
      {"Ctrl-O, which would take the line and fetch the next from the other prompt's history: "
       "nothing",
       "12\0173", "123"},
      {"Alt-Enter (to readline's vi mode, where Ctrl-A inserts itself), Alt-# (a comment), Alt-?, "
       "Alt-= and Alt-* (file names): nothing",
       "2\x1B\r\x1B#\x1B?\x1B=\x1B*3" + home + "1", "123"},
      // readline's own keys.
      {"Ctrl-W deletes the word before the cursor, Ctrl-Y puts it back", "3 12\x17" + home + "\x19",
       "123"},
      {"Alt-D and Ctrl-Delete delete the word after the cursor",
       "88 99" + home + "\033d\x1B[3;5~123", "123"},
      {"Ctrl-K and Alt-Backspace delete, Ctrl-Y puts the last deleted back, Alt-Y the one before "
       "in its place",
       "12" + home + "\01399\x1B" + backspace + "3" + home + "\x19\x1By", "123"},
      {"Ctrl-T swaps the last two characters", "132\x14", "123"},
      {"Ctrl-_ undoes the last change", "123" + home + "\x0B\x1F", "123"},
      {"Alt-U, Alt-L and Alt-C leave digits as they are and move past the word",
       "1" + home + "\x1Bu2" + home + "\x1Bl3" + home + "\033c", "123"},
      // The rows above leave 123, 129 and 123 to recall.
      {"Ctrl-R finds an earlier answer, Enter takes it", "\0229", "129"},
      {"Alt-< brings back the oldest answer", "\x1B<4", "1234"},
      {"Ctrl-P and Ctrl-N go back and forth through the earlier answers", "\x10\x10\x10\x0E",
       "129"},
      {"Alt-> comes back from the earlier answers to the line being typed", "5\x1B<\x1B>6", "56"},
      // A sequence ends where its grammar ends: what is typed after it reaches the line.
      {"rxvt's Shift-Delete (ESC [ 3 $), then digits and Enter", "45" + home + "\x1B[3$123",
       "12345"},
      {"rxvt's Shift-Home (ESC [ 7 $) then Left, Ctrl-Home (ESC [ 7 ^), Ctrl-Shift-Insert "
       "(ESC [ 2 @): nothing",
       "13\x1B[7$" + left + "\x1B[7^\x1B[2@2", "123"},
      {"Alt-F3 (ESC [ 1 ; 3 R), which looks like the terminal's cursor report: nothing",
       "1\x1B[1;3R23", "123"},
      {"ESC [ and a blank, no key: what follows is typed", "\x1B[ 123", " 123"},
      {"ESC O and digits without a final byte: the digits and Enter are typed", "\x1BO123", "123"},
  };
  // Each row's keys at a, a modulus at n: the results are those of the answers the keys leave.
  std::vector<std::string> typed;
  std::vector<std::string> meant;
  for (const auto& k : keys) {
    typed.insert(typed.end(), {k.keys, "997"});
    meant.insert(meant.end(), {k.answer, "997"});
  }
  const std::string expected = piped_results(meant);
  for (const char* term : {"TERM=xterm", "TERM=xterm-256color", "TERM=screen", "TERM=linux",
                           "TERM=vt100", "TERM=putty"}) {
    TerminalDriver terminal({.environment = {"LC_ALL=C.UTF-8", term}});
    const TerminalEnding ending = answer(terminal, typed);
    EXPECT_EQ(ending.results, expected) << term;
  }
}

TEST(LineEditor, TakesAKeyWhoseSequenceArrivesInPiecesAsThatKey) {
  // Each piece is given time to be read on its own before the next is typed, as over a slow
  // link; the key is told by its bytes alone, however long the rest takes.
  const struct {
    const char* what;
    std::vector<std::string> pieces;
  } cases[] = {
      {"Left as ESC | [ D", {"12", "\x1B", "[D3"}},
      {"Left as ESC [ | D", {"12", "\x1B[", "D3"}},
      {"Left as ESC O | D", {"12", "\x1BO", "D3"}},
      {"Ctrl-Left as ESC [ 1 ; 5 | D, then Right", {"12", "\x1B[1;5", "D\x1B[C3"}},
  };
  for (const auto& c : cases) {
    TerminalDriver terminal;
    ASSERT_TRUE(terminal.wait_for(prompt_a)) << c.what;
    for (const std::string& piece : c.pieces) {
      terminal.type(piece);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    terminal.type(enter);
    ASSERT_TRUE(terminal.wait_for(prompt_n)) << c.what;
    terminal.type("997" + enter);
    ASSERT_TRUE(terminal.wait_for(prompt_a)) << c.what;
    terminal.type(ctrl_d);
    EXPECT_EQ(terminal.finish().results, piped_results({"132", "997"})) << c.what;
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
  // Nor read when asked for again, with Ctrl-X Ctrl-R.
  const TerminalEnding ending = answer(terminal, {"23" + home + "1",
                                                  "\x18\x12"
                                                  "9" +
                                                      home + "99"});
  EXPECT_EQ(ending.results, piped_results({"123", "999"}));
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
      // Refused with the bytes typed named, as from a pipe, not as the U+FFFD the line shows.
      {"a byte not valid in UTF-8", "12\37734",
       "modinv：第 1 行含有 UTF-8 编码中无效的字节：第 3 个字节起为 FF 33 34。"},
      {"a character cut short by Enter", "1\344",
       "modinv：第 1 行含有 UTF-8 编码中无效的字节：第 2 个字节起为 E4。"},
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

TEST(LineEditor, StartsAndAnswersUnderATightStackLimit) {
  // The editor's start-up reads the terminal's description into buffers on the stack, and GMP
  // goes more than 100 KiB deep on a pair of thousands of digits.
  std::string a_tail;
  std::string n_tail;
  for (int i = 0; i < 1'200; ++i) a_tail += "1234567890", n_tail += "9876543211";
  const std::string a = concatenated({"7", a_tail});
  const std::string n = concatenated({"9", n_tail});
  const std::string results = piped_results({"3", "7", a, n});
  for (const int kib : {32, 64, 100}) {
    TerminalDriver terminal(
        {.shell_command = "ulimit -s " + std::to_string(kib) + "; exec \"$MODINV\""});
    const TerminalEnding ending = answer(terminal, {"3", "7", a, n});
    EXPECT_TRUE(ending.results == results) << kib << " KiB: " << ending.results.substr(0, 200);
    EXPECT_EQ(ending.exit_status, 1) << kib << " KiB, signal " << ending.signal;
    EXPECT_TRUE(ending.terminal_restored) << kib << " KiB";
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
  const std::string a = concatenated({"1", std::string(99'998, '0'), "7"});
  const struct {
    const char* what;
    std::string after;  // typed right after the paste, before Enter
  } cases[] = {
      {"alone", ""},
      // The kernel would discard at the key what is not read yet.
      {"with Ctrl-Z right after it, which cannot stop modinv here (it leads its session)", "\x1A"},
  };
  for (const auto& c : cases) {
    TerminalDriver terminal;
    const TerminalEnding ending = answer(terminal, {a + c.after, "3"});
    EXPECT_TRUE(ending.results.find("gcd(" + a + ", 3) = 1 \n a的逆元：-1\n") == 0)
        << c.what << ": the answer was cut or altered: " << ending.results.size()
        << " bytes of results";
  }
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
  const std::string a = concatenated({"1", std::string(4'998, '0'), "7"});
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

TEST(LineEditor, AHangUpTakesNoHalfTypedAnswer) {
  const struct {
    const char* what;
    std::string answered;  // each followed by Enter
    std::string half_typed;
    std::string prompts;
    std::string report;
    int exit_status;
  } cases[] = {
      {"a half-typed a", "", "12", prompt_a, "modinv：终端已断开，a的值未输入完，未作处理。", 3},
      {"a half-typed n", "3", "1", prompt_a + prompt_n,
       "modinv：终端已断开，n的值未输入完，未作处理。", 3},
      {"nothing typed at a: the usual end", "", "", prompt_a, "modinv：输入已结束，未读到a的值。",
       1},
  };
  // The hang-up's SIGHUP is ignored, or goes to no one: it is the terminal's end that is seen.
  for (const char* command :
       {"trap '' HUP; exec \"$MODINV\"", "trap '' HUP; exec setsid -w \"$MODINV\""}) {
    for (const auto& c : cases) {
      TerminalDriver terminal({.standard_output = Place::pipe, .shell_command = command});
      ASSERT_TRUE(terminal.wait_for(prompt_a)) << c.what;
      if (!c.answered.empty()) {
        terminal.type(c.answered + enter);
        ASSERT_TRUE(terminal.wait_for(prompt_n)) << c.what;
      }
      terminal.type(c.half_typed);
      // Taken by the editor, not lost with the terminal's queue.
      ASSERT_TRUE(terminal.wait_for_drawn(c.half_typed)) << c.what;
      terminal.hang_up();
      const TerminalEnding ending = terminal.finish();
      EXPECT_EQ(ending.results, c.prompts) << c.what << " (" << command << ")";
      EXPECT_NE(ending.drawn.find(c.report), std::string::npos)
          << c.what << " (" << command << "): " << ending.drawn;
      EXPECT_EQ(ending.exit_status, c.exit_status) << c.what << " (" << command << ")";
    }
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
  terminal.type("997" + enter);
  ASSERT_TRUE(terminal.wait_for(prompt_a));
  terminal.type(ctrl_d);
  const TerminalEnding ending = terminal.finish();
  EXPECT_EQ(ending.results, piped_results({digits + "2", "997"})) << ending.drawn;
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

TEST(LineEditor, EverySignalThatEndsTheProgramPutsTheTerminalBackFirst) {
  for (const int signal_number : signals_that_end_by_default()) {
    // qemu-user keeps the last two real-time signals for itself: sent to it, they never reach
    // the program it runs.
    if (MODINV_EMULATED && signal_number > SIGRTMAX - 2) continue;
    // The sanitizers' runtime takes these before main() to report faults, and keeps them.
    if (MODINV_SANITIZED &&
        (signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE)) {
      continue;
    }
    TerminalDriver terminal;
    ASSERT_TRUE(terminal.wait_for(prompt_a));
    terminal.type("12");
    ASSERT_TRUE(terminal.wait_for("12"));
    terminal.signal_program(signal_number);
    const TerminalEnding ending = terminal.finish();
    EXPECT_EQ(ending.signal, signal_number);
    EXPECT_TRUE(ending.terminal_restored) << "signal " << signal_number;
  }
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

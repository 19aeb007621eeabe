// Which stream carries the prompts, decided by which streams are terminals; and a terminal read
// without the line editor, where none is to be had.
#include "e2e/child_process.hpp"
#include "e2e/terminal_driver.hpp"
#include "support/prompts.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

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
  // prompt went elsewhere; this one never answers. The line then starts on a row of its own,
  // cleared from its first column, which parts it from a full row above.
  const std::string ask = "\x1B[6n\r\x1B[K";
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

/// How many bytes of a line the kernel's line mode keeps, as a terminal of its own shows: a line
/// typed longer loses the rest. 0 where it cannot be measured.
std::size_t line_mode_keeps() {
  int ours = -1;
  int theirs = -1;
  if (openpty(&ours, &theirs, nullptr, nullptr, nullptr) != 0) return 0;
  termios modes{};
  tcgetattr(theirs, &modes);
  modes.c_lflag |= ICANON;
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);  // nothing comes back to fill our side
  tcsetattr(theirs, TCSANOW, &modes);
  fcntl(ours, F_SETFL, fcntl(ours, F_GETFL) | O_NONBLOCK);
  // The terminal takes a long line in parts, as the line mode drops what it cannot keep.
  const std::string typed = std::string(20'000, '1') + "\n";
  std::string_view typed_left = typed;
  pollfd room{ours, POLLOUT, 0};
  while (!typed_left.empty() && poll(&room, 1, 20'000) == 1) {
    const ssize_t written = write(ours, typed_left.data(), typed_left.size());
    if (written > 0) typed_left.remove_prefix(static_cast<std::size_t>(written));
  }
  std::size_t kept = 0;
  pollfd line{theirs, POLLIN, 0};
  if (typed_left.empty() && poll(&line, 1, 20'000) == 1) {
    std::string buffer(typed.size(), '\0');
    const ssize_t got = read(theirs, buffer.data(), buffer.size());
    if (got > 1 && buffer[static_cast<std::size_t>(got) - 1] == '\n') {
      kept = static_cast<std::size_t>(got) - 1;
    }
  }
  close(ours);
  close(theirs);
  return kept;
}

TEST(WithoutALineEditor, RefusesALineAsLongAsTheKernelsLineModeKeeps) {
  // The editor draws on standard error when that is a terminal, else on the terminal standard
  // input names; in a mount namespace where /dev/pts is another file system that name is gone,
  // as in a container whose terminal comes from outside, and no editor can be had.
  const char* const hide_terminals = "unshare -rm sh -c 'mount -t tmpfs tmpfs /dev/pts";
  if (std::system((std::string(hide_terminals) + "' >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "no mount namespace to be had here";
  }
  const std::size_t limit = line_mode_keeps();
  ASSERT_GT(limit, 0u) << "the kernel's line mode could not be measured";
  const std::string report = "modinv：第 1 行达到终端一行的长度上限（" + std::to_string(limit) +
                             " 字节），可能已被截断。\n";
  const struct {
    const char* why;
    std::size_t digits;  // typed as a, then Enter
    bool refused;
  } cases[] = {
      {"a line a byte shorter than what the line mode keeps: answered as from a pipe", limit - 1,
       false},
      {"a line as long as the line mode keeps, which may have been longer", limit, true},
      {"a longer line, which the line mode cut", limit + 1'000, true},
  };
  for (const auto& c : cases) {
    TerminalDriver terminal(
        {.standard_output = Place::pipe,
         .standard_error = Place::pipe,
         .shell_command = std::string("exec ") + hide_terminals + " && exec \"$MODINV\"'",
         .without_line_editor = true});
    const std::string a(c.digits, '1');
    ASSERT_TRUE(terminal.wait_for(prompt_a)) << c.why;
    terminal.type(a + "\r");
    if (!c.refused) {
      ASSERT_TRUE(terminal.wait_for(prompt_n)) << c.why;
      terminal.type("3\r");
      ASSERT_TRUE(terminal.wait_for(prompt_a)) << c.why;
      terminal.type("\x04");
    }
    const TerminalEnding ending = terminal.finish();
    if (c.refused) {
      EXPECT_EQ(ending.results, prompt_a) << c.why;
      EXPECT_EQ(ending.errors, report) << c.why;
      EXPECT_EQ(ending.exit_status, 2) << c.why << ", signal " << ending.signal;
    } else {
      const Outcome piped = run_modinv({.input = a + "\n3\n"});
      EXPECT_TRUE(ending.results == piped.output)
          << c.why << ": " << ending.results.size() << " bytes of output differ";
      EXPECT_EQ(ending.errors, piped.errors) << c.why;
      EXPECT_EQ(ending.exit_status, piped.exit_status) << c.why << ", signal " << ending.signal;
    }
  }
}

}  // namespace
}  // namespace modinv::testing

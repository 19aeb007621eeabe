// What the editor relies on in readline beyond its documented interface
// (src/terminal/readline_internals.cpp): should a readline release stop behaving so, these fail.
#include "terminal/readline_internals.hpp"

#include <sys/resource.h>

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/history.h>
#include <readline/readline.h>
// clang-format on

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

/// readline drawing on a file, at a terminal that moves its cursor up, `columns` wide.
void draw_at_width(int columns) {
  static std::FILE* const drawing = std::tmpfile();
  static std::FILE* const keys = std::fopen("/dev/null", "r");
  setenv("TERM", "xterm", 1);
  rl_instream = keys;
  rl_outstream = drawing;
  rl_catch_signals = 0;
  rl_catch_sigwinch = 0;
  rl_initialize();
  rl_set_screen_size(24, columns);
  rl_tty_set_echoing(1);
}

TEST(ReadlineInternals, RowsBelowTheCursorAreCountedFromItsLastRedraw) {
  draw_at_width(10);
  // The prompt and the line take 3 + 25 = 28 columns: rows 0 to 2 of 10 columns.
  static const struct {
    int point;
    int rows_below;
  } cases[] = {{0, 2}, {6, 2}, {7, 1}, {16, 1}, {17, 0}, {25, 0}};
  for (const auto& drawn : cases) {
    rl_set_prompt("p> ");
    rl_replace_line("1234567890123456789012345", 0);
    rl_point = drawn.point;
    rl_forced_update_display();
    EXPECT_EQ(modinv::readline_internals::rows_below_cursor(), drawn.rows_below)
        << "with the cursor before character " << drawn.point;
  }
  // A shorter line drawn over it: its rows are the ones counted.
  rl_replace_line("12345", 0);
  rl_point = 0;
  rl_forced_update_display();
  EXPECT_EQ(modinv::readline_internals::rows_below_cursor(), 0);
}

/// How much address space this process takes, in bytes; 0 where it cannot be told.
std::size_t address_space() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7)) << 10;
  }
  return 0;
}

/// Hands readline a 64 MiB answer to keep, under an address-space limit that leaves it 16 MiB.
[[noreturn]] void keep_an_answer_too_large_for_the_memory_left() {
  const std::string answer(std::size_t{64} << 20, '1');
  const std::size_t taken = address_space();
  if (taken == 0) std::_Exit(99);
  const rlimit limit{taken + (std::size_t{16} << 20), taken + (std::size_t{16} << 20)};
  setrlimit(RLIMIT_AS, &limit);
  add_history(answer.c_str());
  std::_Exit(0);
}

TEST(ReadlineInternals, AnAllocationThatFailsInReadlineEndsAsTheProgramDoes) {
  if (MODINV_SANITIZED) GTEST_SKIP() << "the sanitizers' allocator does not fail so";
  // Under an emulator the limit would bound the emulator, not the program.
  if (MODINV_EMULATED) GTEST_SKIP() << "the address-space limit would bound the emulator";
  // add_history copies the answer with xmalloc: readline's own would end with status 2 and an
  // English line.
  EXPECT_EXIT(keep_an_answer_too_large_for_the_memory_left(), testing::ExitedWithCode(3),
              "内存不足");
}

}  // namespace

#include "terminal/piped_prompt.hpp"

#include "terminal/character_widths.hpp"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace modinv {
namespace {

// How long a pipe that carries the prompts may take to be read.
constexpr int prompts_read_wait_ms = 500;

/// Waits a moment for the pipes on standard output and error to be read, so that a prompt
/// written there reaches whoever shows it (tee) before the terminal is asked for its cursor.
void wait_until_prompts_are_read() {
  bool piped = false;
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) continue;
    piped = true;
    for (int waited = 0; waited < prompts_read_wait_ms; waited += 5) {
      int unread = 0;
      if (ioctl(fd, FIONREAD, &unread) != 0 || unread == 0) break;
      usleep(5'000);
    }
  }
  // What was read is on its way to the terminal.
  if (piped) usleep(5'000);
}

/// Display columns of a multibyte text in the current locale; 0 where it is not valid there.
int display_width(std::string_view text) {
  int width = 0;
  return for_each_character_width(text, [&width](int columns) { width += columns; }) ? width : 0;
}

}  // namespace

bool prompt_stands_before_cursor(std::string_view prompt, TerminalCharacters& characters,
                                 std::FILE* drawing) {
  wait_until_prompts_are_read();
  const std::optional<TerminalCharacters::Position> position =
      characters.cursor_position(fileno(drawing), TerminalCharacters::cursor_report_wait_ms);
  if (!position || position->column == 0) return false;
  if (position->column == display_width(prompt)) return true;
  // Something else stands before the cursor: the line goes on a row of its own.
  std::fputs("\r\n", drawing);
  std::fflush(drawing);
  return false;
}

}  // namespace modinv

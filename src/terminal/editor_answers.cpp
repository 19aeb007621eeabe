#include "terminal/editor_answers.hpp"

#include "memory/memory_hooks.hpp"
#include "streams/stream_failure.hpp"
#include "terminal/character_widths.hpp"
#include "terminal/readline_internals.hpp"
#include "terminal/readline_setup.hpp"
#include "terminal/terminal_guard.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
// clang-format on

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string_view>

namespace modinv {
namespace {

// readline keeps its state in globals: there is one editor, and its hooks find it here.
EditorAnswers* the_editor = nullptr;

/// `path` opened for writing at a descriptor above the standard streams: with standard output or
/// error closed, it would otherwise take their place and receive what is written to them.
int open_for_writing_above_standard_streams(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

/// A descriptor of its own for the terminal the editor draws on, above the standard streams and
/// closed on exec; -1 when there is none: standard error when that is a terminal, otherwise the
/// terminal on standard input, so that `modinv 2> log` still shows the line being edited.
int open_drawing_terminal() {
  if (isatty(STDERR_FILENO)) return fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const char* const name = ttyname(STDIN_FILENO);
  return name == nullptr ? -1 : open_for_writing_above_standard_streams(name);
}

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

/// Whether `prompt`, just written to standard output or error (`modinv | tee log`), or not
/// written at all (`modinv > results`), stands before the cursor of the terminal the editor draws
/// on (`drawing`), as the terminal says once the pipe is read: the editor, which does not draw
/// it, draws the line after it and redraws it with the line only then. Where something else
/// stands before the cursor, the cursor goes to the start of a row of its own.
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

}  // namespace

int EditorAnswers::end_or_delete(int count, int key) {
  // On an empty line readline ends the input itself before any key is looked up, unless the key
  // before was Ctrl-D too (which deleted the last character): then it is ended here.
  if (rl_end == 0) {
    the_editor->end_requested_ = true;
    return 0;
  }
  // At the end of the line there is nothing to delete, and nothing to ring about.
  if (rl_point == rl_end) return 0;
  return rl_delete(count, key);
}

int EditorAnswers::insert_typed(int count, int key) {
  EditorAnswers& self = *the_editor;
  std::string& text = self.typed_;
  // The key is the first byte of a character whose other bytes readline has not taken yet.
  text.assign(1, static_cast<char>(key));
  text.append(self.unread_bytes_, self.unread_at_);
  self.unread_at_ = self.unread_bytes_.size();
  if (count > 1) {
    const std::string one = text;
    for (int i = 1; i < count; ++i) text += one;
  } else if (count == 1) {
    // readline would take a paste one key at a time, and redraw the line after each; all the
    // text typed ahead goes in at once instead, and the line is redrawn once.
    self.characters_.take_text(text);
  }
  if (count > 0) rl_insert_text(text.c_str());
  if (text.capacity() > huge_size) text = std::string();
  return 0;
}

int EditorAnswers::take_sequence(int, int introducer) {
  EditorAnswers& self = *the_editor;
  std::string& after = self.typed_;
  after.clear();
  RL_SETSTATE(RL_STATE_MOREINPUT);
  SequenceState state = SequenceState::going_on;
  int key = 0;
  while (state == SequenceState::going_on && (key = rl_read_key()) >= 0) {
    after.push_back(static_cast<char>(key));
    state = control_sequence_state(static_cast<char>(introducer), after);
  }
  RL_UNSETSTATE(RL_STATE_MOREINPUT);
  if (state == SequenceState::astray) {
    // What came after the introducer was typed as keys of its own, the rest of a character whose
    // first byte ended the sequence too.
    after.append(self.unread_bytes_, self.unread_at_);
    self.unread_at_ = self.unread_bytes_.size();
    self.characters_.give_back(after);
  }
  if (after.capacity() > huge_size) after = std::string();
  return key < 0 ? 1 : 0;
}

std::unique_ptr<EditorAnswers> EditorAnswers::open(BufferedOutput& output, PromptStream* prompts,
                                                   bool utf8_in_place_of_locale) {
  // readline decodes keys and measures characters with the C library's multibyte functions, so
  // LC_CTYPE must speak the console's charset.
  if (utf8_in_place_of_locale && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    return nullptr;
  }
  const char* const ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype == nullptr) return nullptr;
  std::string locale = ctype;
  const int drawing_fd = open_drawing_terminal();
  if (drawing_fd < 0) return nullptr;
  std::FILE* const drawing = fdopen(drawing_fd, "w");
  if (drawing == nullptr) {
    close(drawing_fd);
    return nullptr;
  }
  // Before the modes are first changed.
  terminal_guard::install(STDIN_FILENO, drawing_fd);
  return std::unique_ptr<EditorAnswers>(
      new EditorAnswers(output, prompts, drawing, std::move(locale)));
}

EditorAnswers::EditorAnswers(BufferedOutput& output, PromptStream* prompts, std::FILE* drawing,
                             std::string locale)
    : output_(output),
      prompts_(prompts),
      drawing_(drawing),
      locale_(std::move(locale)),
      characters_(STDIN_FILENO, terminal_guard::waiting_mask()),
      display_(drawing, characters_) {
  the_editor = this;
  set_up_readline(drawing_, {.read_byte = read_byte,
                             .input_available = input_available,
                             .redisplay = redisplay,
                             .prepare_terminal = prepare_terminal,
                             .release_terminal = leave_modes_as_they_are});
  // readline took LC_CTYPE from the environment again; the C locale works in UTF-8 here.
  std::setlocale(LC_CTYPE, locale_.c_str());
  bind_editor_keys(insert_typed, end_or_delete, take_sequence);
  // Between two answers the terminal stays out of line mode, without echo: a line pasted while
  // a result is computed arrives whole, and the editor shows it when it reads it.
  terminal_guard::enter_editing_modes();
}

EditorAnswers::~EditorAnswers() {
  // Puts the terminal back as it was found, dropping what was typed and not read.
  terminal_guard::restore();
  std::fclose(drawing_);
  the_editor = nullptr;
}

int EditorAnswers::read_byte(std::FILE*) {
  EditorAnswers& self = *the_editor;
  if (self.unread_at_ < self.unread_bytes_.size()) {
    return static_cast<unsigned char>(self.unread_bytes_[self.unread_at_++]);
  }
  if (self.end_requested_) {
    self.end_requested_ = false;
    return EOF;
  }
  // The line is drawn as it stands before a key is waited for: a signal that ends or stops the
  // program meanwhile moves below it first.
  terminal_guard::set_rows_below_cursor(readline_internals::rows_below_cursor());
  for (;;) {
    switch (self.characters_.next(self.unread_bytes_)) {
      case TerminalCharacters::Read::character:
        self.unread_at_ = 1;
        return static_cast<unsigned char>(self.unread_bytes_[0]);
      case TerminalCharacters::Read::end: self.ended_mid_line_ = rl_end > 0; return EOF;
      case TerminalCharacters::Read::interrupted: self.display_.after_signal(); continue;
      case TerminalCharacters::Read::failed: self.read_error_ = errno; return EOF;
    }
  }
}

int EditorAnswers::input_available() {
  const EditorAnswers& self = *the_editor;
  if (self.unread_at_ < self.unread_bytes_.size() || self.characters_.has_unread()) return 1;
  // readline asks within a wait of its own (an ESC that ends a search: whether a key's sequence
  // follows it), which it says only to whoever sets it.
  const int wait_us = rl_set_keyboard_input_timeout(0);
  rl_set_keyboard_input_timeout(wait_us);
  pollfd readable{STDIN_FILENO, POLLIN, 0};
  return poll(&readable, 1, (wait_us + 999) / 1000) > 0 ? 1 : 0;
}

void EditorAnswers::redisplay() { the_editor->display_.draw(); }

void EditorAnswers::prepare_terminal(int) {
  // readline takes LC_CTYPE from the environment again before each line.
  std::setlocale(LC_CTYPE, the_editor->locale_.c_str());
  // Nothing is drawn until the program is in the foreground. The modes were set once and are
  // kept; this sets them again only where whoever had the terminal meanwhile changed them.
  terminal_guard::enter_editing_modes();
  the_editor->display_.start_line();
  rl_reset_screen_size();
  // readline draws only where it believes the terminal echoes, which it learns in the function
  // this one replaces.
  rl_tty_set_echoing(1);
}

// The terminal stays out of line mode between two lines: see enter_editing_modes.
void EditorAnswers::leave_modes_as_they_are() {}

std::optional<std::string_view> EditorAnswers::ask(Awaited awaited, std::string_view prompt) {
  // The prompt readline draws before the line, and redraws with it: empty where the prompt is
  // written elsewhere and the line starts a row of its own.
  std::string& shown = prompt_;
  shown.clear();
  if (prompts_ != nullptr) {
    prompts_->write(prompt);
    // Asked from the background, the terminal's answer would stop the program unseen.
    terminal_guard::enter_editing_modes();
    rl_already_prompted = prompt_stands_before_cursor(prompt, characters_, drawing_) ? 1 : 0;
    // readline knows where the line starts and draws the prompt again when it redraws.
    if (rl_already_prompted != 0) shown = prompt;
  } else {
    output_.flush();
    rl_already_prompted = 0;
    shown = prompt;
  }
  // Each prompt recalls its own earlier answers: the modulus just used is one key away.
  histories_.recall(awaited);

  read_error_ = 0;
  ended_mid_line_ = false;
  end_requested_ = false;
  terminal_guard::set_line_open(true);
  char* const line = readline(shown.c_str());
  terminal_guard::set_line_open(false);
  // readline ends the line where the input ends or fails as if Enter had been pressed there; a
  // line that the person did not end is no answer.
  const bool answered = line != nullptr && read_error_ == 0 && !ended_mid_line_;
  if (answered) {
    line_.assign(line);
    histories_.remember(line_);
  }
  std::free(line);
  histories_.put_back();
  if (!answered) {
    if (read_error_ != 0) throw StreamFailure(StandardStream::input, read_error_);
    // readline has gone below the line, as after Enter.
    if (ended_mid_line_) return std::nullopt;
    // The input ended after a prompt shown through a pipe: what is written next (the report)
    // starts on a row of its own, as after a prompt the editor draws.
    if (rl_already_prompted != 0) {
      std::fputc('\n', drawing_);
      std::fflush(drawing_);
    }
    return std::nullopt;
  }
  ++line_number_;
  return line_;
}

void EditorAnswers::forget_answer() {
  if (line_.capacity() > huge_size) line_ = std::string();
  display_.forget();
}

}  // namespace modinv

#include "terminal/editor_answers.hpp"

#include "console/stream_failure.hpp"
#include "terminal/terminal_guard.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace modinv {
namespace {

// Enough to go back through a long session; the history lives in memory only.
constexpr int remembered_answers = 1000;
// …and at most this many bytes of them in all, so that a few huge answers are not kept for the
// whole session.
constexpr std::size_t remembered_bytes = 1 << 20;

// The editor decodes keys and encodes lines with the C library's multibyte functions, so
// LC_CTYPE must speak the console's charset.
bool ctype_speaks_utf8() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

/// `path` opened for writing at a descriptor above the standard streams: with standard output or
/// error closed, it would otherwise take their place and receive what is written to them.
int open_for_writing_above_standard_streams(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

int open_drawing_terminal() {
  if (isatty(STDERR_FILENO)) return fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const char* const name = ttyname(STDIN_FILENO);
  return name == nullptr ? -1 : open_for_writing_above_standard_streams(name);
}

/// Where the editor's own messages go: its two English lines about a TERM it does not know tell
/// our reader nothing (it falls back to a dumb terminal all the same). Null when there is nowhere.
std::FILE* silenced_messages() {
  const int fd = open_for_writing_above_standard_streams("/dev/null");
  std::FILE* const file = fd < 0 ? nullptr : fdopen(fd, "w");
  if (file == nullptr && fd >= 0) close(fd);
  return file;
}

// How long a pipe that carries the prompts may take to be read, and the terminal to say where its
// cursor is: a terminal that never answers (a serial console, a dumb one) costs this per prompt.
constexpr int prompts_read_wait_ms = 500;
constexpr int cursor_report_wait_ms = 300;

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

/// Display columns of a multibyte text in the current locale.
int display_width(const wchar_t* begin, const wchar_t* end) {
  int width = 0;
  for (const wchar_t* c = begin; c < end; ++c) width += std::max(0, wcwidth(*c));
  return width;
}

int display_width(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  const std::size_t length = std::mbstowcs(wide.data(), text.c_str(), wide.size());
  if (length == static_cast<std::size_t>(-1)) return 0;
  return display_width(wide.data(), wide.data() + length);
}

struct Binding {
  const char* keys;
  const char* command;
};

// What xterm, VTE, tmux and screen, the Linux console, rxvt and PuTTY send for the keys a person
// uses on one line. Arrow keys in both their forms are bound by the editor already.
// clang-format off
constexpr Binding bindings[] = {
    {"\\e[H", "ed-move-to-beg"},       {"\\e[F", "ed-move-to-end"},
    {"\\eOH", "ed-move-to-beg"},       {"\\eOF", "ed-move-to-end"},
    {"\\e[1~", "ed-move-to-beg"},      {"\\e[4~", "ed-move-to-end"},
    {"\\e[7~", "ed-move-to-beg"},      {"\\e[8~", "ed-move-to-end"},
    {"\\e[3~", "ed-delete-next-char"}, {"\\e[2~", "ed-ignore"},
    {"\\e[1;5D", "ed-prev-word"},      {"\\e[1;5C", "em-next-word"},
    {"\\e[1;3D", "ed-prev-word"},      {"\\e[1;3C", "em-next-word"},
    {"\\e[5D", "ed-prev-word"},        {"\\e[5C", "em-next-word"},
    {"\\eOd", "ed-prev-word"},         {"\\eOc", "em-next-word"},
    {"\\e\\e[D", "ed-prev-word"},      {"\\e\\e[C", "em-next-word"},
    // Bracketed paste: the markers around a pasted text are not part of it.
    {"\\e[200~", "ed-ignore"},     {"\\e[201~", "ed-ignore"},
    // Keys with no use on one line of digits do nothing, rather than put their letters in:
    // Page Up/Down, F1–F12 as xterm, VTE, the Linux console and rxvt send them, and the arrows
    // with Shift, Ctrl or Alt that move between rows.
    {"\\e[5~", "ed-ignore"},     {"\\e[6~", "ed-ignore"},
    {"\\eOP", "ed-ignore"},      {"\\eOQ", "ed-ignore"},
    {"\\eOR", "ed-ignore"},      {"\\eOS", "ed-ignore"},
    {"\\e[11~", "ed-ignore"},    {"\\e[12~", "ed-ignore"},
    {"\\e[13~", "ed-ignore"},    {"\\e[14~", "ed-ignore"},
    {"\\e[15~", "ed-ignore"},    {"\\e[17~", "ed-ignore"},
    {"\\e[18~", "ed-ignore"},    {"\\e[19~", "ed-ignore"},
    {"\\e[20~", "ed-ignore"},    {"\\e[21~", "ed-ignore"},
    {"\\e[23~", "ed-ignore"},    {"\\e[24~", "ed-ignore"},
    {"\\e[[A", "ed-ignore"},     {"\\e[[B", "ed-ignore"},
    {"\\e[[C", "ed-ignore"},     {"\\e[[D", "ed-ignore"},
    {"\\e[[E", "ed-ignore"},     {"\\e[1;2A", "ed-ignore"},
    {"\\e[1;2B", "ed-ignore"},   {"\\e[1;5A", "ed-ignore"},
    {"\\e[1;5B", "ed-ignore"},   {"\\e[1;3A", "ed-ignore"},
    {"\\e[1;3B", "ed-ignore"},   {"\\e[1;2D", "ed-prev-char"},
    {"\\e[1;2C", "ed-next-char"},
    // Delete from the start of the line to the cursor, as in readline.
    {"^U", "vi-kill-line-prev"},
    // Ctrl-D ends the input on an empty line without writing "^D", and deletes elsewhere.
    {"^D", "modinv-end-or-delete"},
    // A key never changes the number behind the user's back: Tab goes into the answer as typed.
    {"^I", "ed-insert"},
};
// clang-format on

}  // namespace

std::unique_ptr<EditorAnswers> EditorAnswers::open(BufferedOutput& output, PromptStream* prompts,
                                                   bool console_utf8) {
  if (console_utf8 && !ctype_speaks_utf8() && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    return nullptr;
  }
  const int drawing_fd = open_drawing_terminal();
  if (drawing_fd < 0) return nullptr;
  std::FILE* const drawing = fdopen(drawing_fd, "w");
  if (drawing == nullptr) {
    close(drawing_fd);
    return nullptr;
  }
  std::FILE* const messages = silenced_messages();
  // Before the editor first changes the terminal's modes.
  terminal_guard::install(STDIN_FILENO, drawing_fd);
  EditLine* const editor = el_init_fd("modinv", stdin, drawing, messages ? messages : drawing,
                                      STDIN_FILENO, drawing_fd, drawing_fd);
  History* const past_a = history_init();
  History* const past_n = history_init();
  if (editor == nullptr || past_a == nullptr || past_n == nullptr) {
    if (editor != nullptr) el_end(editor);
    if (past_a != nullptr) history_end(past_a);
    if (past_n != nullptr) history_end(past_n);
    std::fclose(drawing);
    if (messages != nullptr) std::fclose(messages);
    return nullptr;
  }
  return std::unique_ptr<EditorAnswers>(
      new EditorAnswers(output, prompts, drawing, messages, editor, past_a, past_n));
}

EditorAnswers::EditorAnswers(BufferedOutput& output, PromptStream* prompts, std::FILE* drawing,
                             std::FILE* messages, EditLine* editor, History* past_a,
                             History* past_n)
    : output_(output),
      prompts_(prompts),
      drawing_(drawing),
      messages_(messages),
      editor_(editor),
      past_a_(past_a),
      past_n_(past_n),
      characters_(STDIN_FILENO, terminal_guard::waiting_mask()) {
  HistEvent event;
  for (History* past : {past_a_, past_n_}) {
    history(past, &event, H_SETSIZE, remembered_answers);
    history(past, &event, H_SETUNIQUE, 1);
  }
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_PROMPT, &EditorAnswers::current_prompt);
  el_set(editor_, EL_EDITOR, "emacs");
  // The signals are handled by terminal_guard, which ends this process alone; the editor's own
  // handling would send them on to the whole process group.
  el_set(editor_, EL_SIGNAL, 0);
  el_set(editor_, EL_GETCFN, &EditorAnswers::read_character);
  // The editor's insert-character path moves back one column after rewriting a two-column
  // character where it should move back two, and its delete-character path leaves a blank where
  // a two-column character moves up to the end of a row: without the terminal's insert and
  // delete capabilities it rewrites the rest of the line instead, which it does right.
  for (const char* capability : {"ic", "IC", "im", "ei", "dc", "DC", "dm", "ed"}) {
    el_set(editor_, EL_SETTC, capability, "", nullptr);
  }
  bind_keys();
  // Between two answers the terminal stays out of line mode, without echo: a line pasted while
  // a result is computed arrives whole, and the editor shows it when it reads it.
  el_set(editor_, EL_SETTY, "-x", "-icanon", "-echo", nullptr);
  el_set(editor_, EL_PREP_TERM, 1);
}

EditorAnswers::~EditorAnswers() {
  // Puts the terminal back as it was found, dropping what was typed and not read.
  el_end(editor_);
  history_end(past_a_);
  history_end(past_n_);
  std::fclose(drawing_);
  if (messages_ != nullptr) std::fclose(messages_);
}

unsigned char EditorAnswers::end_or_delete(EditLine* editor, int) {
  const LineInfoW* const line = el_wline(editor);
  if (line->buffer == line->lastchar) return CC_EOF;
  if (line->cursor == line->lastchar) return CC_NORM;
  el_cursor(editor, 1);
  el_wdeletestr(editor, 1);
  return CC_REFRESH;
}

void EditorAnswers::bind_keys() {
  // The wide form keeps these literals; the narrow one copies them and never frees the copies.
  el_wset(editor_, EL_ADDFN, L"modinv-end-or-delete",
          L"end the input, or delete the next character", &EditorAnswers::end_or_delete);
  for (const Binding& binding : bindings) {
    el_set(editor_, EL_BIND, binding.keys, binding.command, nullptr);
  }
  // C1 controls are no keys any terminal sends alone: typed or pasted, they are text, refused in
  // an answer like any other stray character rather than dropped.
  for (wchar_t c = 0x80; c < 0xA0; ++c) {
    char key[8] = {};
    std::mbstate_t state{};
    if (std::wcrtomb(key, c, &state) != static_cast<std::size_t>(-1)) {
      el_set(editor_, EL_BIND, key, "ed-insert", nullptr);
    }
  }
}

EditorAnswers& EditorAnswers::of(EditLine* editor) {
  void* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  return *static_cast<EditorAnswers*>(self);
}

char* EditorAnswers::current_prompt(EditLine* editor) { return of(editor).prompt_.data(); }

int EditorAnswers::read_character(EditLine* editor, wchar_t* character) {
  EditorAnswers& self = of(editor);
  for (;;) {
    switch (self.characters_.next(*character)) {
      case TerminalCharacters::Read::character: return 1;
      case TerminalCharacters::Read::end: return 0;
      case TerminalCharacters::Read::interrupted: self.after_signal(); continue;
      case TerminalCharacters::Read::failed: self.read_error_ = errno; return -1;
    }
  }
}

void EditorAnswers::after_signal() {
  const terminal_guard::Resumption resumption = terminal_guard::take_resumption();
  if (resumption != terminal_guard::Resumption::none) {
    // Whoever had the terminal meanwhile may have changed its modes.
    el_set(editor_, EL_PREP_TERM, 0);
    el_set(editor_, EL_PREP_TERM, 1);
    // After a stop of its own the cursor is on a fresh row below what the shell wrote; after a
    // stop from outside it is where the editor left it, some rows below the prompt's start.
    const bool fresh_row = resumption == terminal_guard::Resumption::after_own_stop;
    redraw(fresh_row ? 0 : rows_above_cursor(columns_));
  }
  if (terminal_guard::take_resized()) redraw_after_resize();
}

int EditorAnswers::columns() const {
  winsize size{};
  if (ioctl(fileno(drawing_), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

int EditorAnswers::rows_above_cursor(int columns) const {
  const LineInfoW* const line = el_wline(editor_);
  return (prompt_width_ + display_width(line->buffer, line->cursor)) / columns;
}

void EditorAnswers::redraw_after_resize() {
  // The editor would redraw from the row it believes the prompt starts on, which a new width
  // has moved. Terminals that rewrap their lines to the new width (tmux, VTE, Konsole, kitty)
  // have moved the cursor with the line: the prompt starts as many rows up as the new width
  // puts it.
  columns_ = columns();
  el_resize(editor_);
  redraw(rows_above_cursor(columns_));
}

void EditorAnswers::redraw(int rows_up) {
  // The editor redraws the prompt and the line from where the cursor is, taking it for the
  // start of the prompt's row.
  std::fputc('\r', drawing_);
  if (rows_up > 0) std::fprintf(drawing_, "\x1B[%dA", rows_up);
  std::fputs("\x1B[J", drawing_);
  std::fflush(drawing_);
  el_set(editor_, EL_REFRESH);
}

std::string EditorAnswers::prompt_on_screen(std::string_view prompt) {
  // The prompt reaches the terminal through a pipe (`modinv | tee log`), or not at all
  // (`modinv > results`). Once the pipe is read, the terminal itself says where the cursor is.
  wait_until_prompts_are_read();
  const std::optional<int> column =
      characters_.cursor_column(fileno(drawing_), cursor_report_wait_ms);
  if (!column || *column == 0) return {};
  const std::string shown(prompt);
  // The editor draws the prompt over itself, from the start of the row, and knows where the
  // line starts.
  if (*column == display_width(shown)) {
    std::fputc('\r', drawing_);
    std::fflush(drawing_);
    return shown;
  }
  // Something else stands before the cursor: the line goes on a row of its own.
  std::fputs("\r\n", drawing_);
  std::fflush(drawing_);
  return {};
}

std::optional<std::string_view> EditorAnswers::ask(Awaited awaited, std::string_view prompt) {
  if (prompts_ != nullptr) {
    prompts_->write(prompt);
    prompt_ = prompt_on_screen(prompt);
  } else {
    output_.flush();
    prompt_ = prompt;
  }
  prompt_width_ = display_width(prompt_);
  columns_ = columns();
  // Each prompt recalls its own earlier answers: the modulus just used is one key away.
  el_set(editor_, EL_HIST, history, awaited == Awaited::a ? past_a_ : past_n_);

  read_error_ = 0;
  int length = 0;
  terminal_guard::set_line_open(true);
  const char* const line = el_gets(editor_, &length);
  terminal_guard::set_line_open(false);
  if (line == nullptr) {
    if (read_error_ != 0) throw StreamFailure(StandardStream::input, read_error_);
    return std::nullopt;
  }
  line_.assign(line, static_cast<std::size_t>(length));
  if (!line_.empty() && line_.back() == '\n') line_.pop_back();
  remember(awaited == Awaited::a ? past_a_ : past_n_);
  ++line_number_;
  return line_;
}

void EditorAnswers::remember(History* past) {
  if (line_.size() > remembered_bytes) return;
  HistEvent event;
  history(past, &event, H_ENTER, line_.c_str());
  // Count from the newest answer back; the oldest ones past the bound are dropped.
  std::size_t kept = 0;
  std::size_t bytes = 0;
  for (int found = history(past, &event, H_FIRST); found == 0;
       found = history(past, &event, H_NEXT)) {
    bytes += std::strlen(event.str);
    if (bytes > remembered_bytes) break;
    ++kept;
  }
  while (history(past, &event, H_GETSIZE) == 0 && static_cast<std::size_t>(event.num) > kept &&
         history(past, &event, H_LAST) == 0) {
    if (history(past, &event, H_DEL, event.num) != 0) break;
    // H_DEL hands back a copy of the text it deleted.
    std::free(const_cast<char*>(event.str));
  }
}

void EditorAnswers::forget_answer() {
  if (line_.capacity() > remembered_bytes) line_ = std::string();
}

}  // namespace modinv

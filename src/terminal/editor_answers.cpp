#include "terminal/editor_answers.hpp"

#include "memory/memory_hooks.hpp"
#include "streams/stream_failure.hpp"
#include "terminal/character_widths.hpp"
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
#include <readline/history.h>
// clang-format on

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

// Where readline itself stands on the screen: rows below the start of the prompt, of the cursor
// and of the line's last row. readline moves below the whole line only from its own signal
// handlers, which this program does not use (it ends and stops itself, see terminal_guard.hpp);
// these say how far down that is.
extern "C" int _rl_last_v_pos;
extern "C" int _rl_vis_botlin;

// readline reads ~/.inputrc, or $INPUTRC, or /etc/inputrc, when it is first used, and binds keys
// and sets variables after what they say; this program reads no file or setting, and binds its
// keys itself. readline calls this through the dynamic linker's table, so the program's own
// takes its place: it reads nothing.
extern "C" int rl_read_init_file(const char*) { return 0; }

// readline allocates through these two and, when an allocation fails, ends the program with an
// English line and status 2. The program's own take their place (readline calls them through
// the dynamic linker's table), so that running out of memory while a line is edited ends as it
// does anywhere else.
extern "C" void* xmalloc(std::size_t size) {
  void* const block = std::malloc(size);
  if (block == nullptr && size != 0) modinv::end_for_want_of_memory();
  return block;
}

extern "C" void* xrealloc(void* block, std::size_t size) {
  void* const moved = block == nullptr ? std::malloc(size) : std::realloc(block, size);
  if (moved == nullptr && size != 0) modinv::end_for_want_of_memory();
  return moved;
}

namespace modinv {

struct EditorAnswers::Past {
  HISTORY_STATE state{};
};

namespace {

// Each prompt's history keeps this many answers, enough to go back through a long session; the
// histories live in memory only.
constexpr int remembered_answers = 1000;
// …and at most this many bytes of them in all, each, so that a few huge answers are not kept for
// the whole session.
constexpr std::size_t remembered_bytes = 1 << 20;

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

int open_drawing_terminal() {
  if (isatty(STDERR_FILENO)) return fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const char* const name = ttyname(STDIN_FILENO);
  return name == nullptr ? -1 : open_for_writing_above_standard_streams(name);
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

/// Display columns of a multibyte text in the current locale; 0 where it is not valid there.
int display_width(std::string_view text) {
  int width = 0;
  return for_each_character_width(text, [&width](int columns) { width += columns; }) ? width : 0;
}

struct Binding {
  const char* keys;
  rl_command_func_t* command;
};

}  // namespace

int EditorAnswers::do_nothing(int, int) { return 0; }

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

void EditorAnswers::bind_keys() {
  Keymap const keys = emacs_standard_keymap;
  // readline's own commands that have no place on one line of digits go, wherever readline bound
  // them, some of them from the terminal's description, and their keys do nothing: searching the
  // history from Page Up and Down, overwriting from Insert, a paste between markers taken as text
  // with its line breaks (the markers are ignored instead), completing file names (Alt-?, Alt-=,
  // Alt-*), taking the line as a comment (Alt-#), and switching to readline's vi mode (Alt-Enter),
  // where none of these keys are bound. operate-and-get-next (Ctrl-O) takes the line and fetches
  // the one after it from the history; but each prompt has its own, whose answers do not pair up
  // with the other's (repeats are kept once, and each is bounded apart), so that the next prompt
  // would get a line from the wrong history.
  for (rl_command_func_t* const command :
       {rl_history_search_backward, rl_history_search_forward, rl_overwrite_mode,
        rl_bracketed_paste_begin, rl_possible_completions, rl_insert_completions, rl_insert_comment,
        rl_vi_editing_mode, rl_operate_and_get_next}) {
    rl_unbind_function_in_map(command, keys);
  }
  // What xterm, VTE, tmux and screen, the Linux console, rxvt and PuTTY send for the keys a person
  // uses on one line; readline binds the arrows and some of these itself, from the terminal's
  // description where it has one, which not every TERM matches.
  // clang-format off
  static const Binding bindings[] = {
    {"\\e[H", rl_beg_of_line},        {"\\e[F", rl_end_of_line},
    {"\\eOH", rl_beg_of_line},        {"\\eOF", rl_end_of_line},
    {"\\e[1~", rl_beg_of_line},       {"\\e[4~", rl_end_of_line},
    {"\\e[7~", rl_beg_of_line},       {"\\e[8~", rl_end_of_line},
    {"\\e[A", rl_get_previous_history}, {"\\e[B", rl_get_next_history},
    {"\\eOA", rl_get_previous_history}, {"\\eOB", rl_get_next_history},
    {"\\e[C", rl_forward_char},       {"\\e[D", rl_backward_char},
    {"\\eOC", rl_forward_char},       {"\\eOD", rl_backward_char},
    {"\\e[3~", rl_delete},
    {"\\e[1;5D", rl_backward_word},   {"\\e[1;5C", rl_forward_word},
    {"\\e[1;3D", rl_backward_word},   {"\\e[1;3C", rl_forward_word},
    {"\\e[5D", rl_backward_word},     {"\\e[5C", rl_forward_word},
    {"\\eOd", rl_backward_word},      {"\\eOc", rl_forward_word},
    {"\\e\\e[D", rl_backward_word},   {"\\e\\e[C", rl_forward_word},
    {"\\e[1;2D", rl_backward_char},   {"\\e[1;2C", rl_forward_char},
    // The Linux console's F1–F5 do nothing, like every other function key (below), though a
    // control sequence would end at their second "[".
    {"\\e[[A", do_nothing}, {"\\e[[B", do_nothing}, {"\\e[[C", do_nothing},
    {"\\e[[D", do_nothing}, {"\\e[[E", do_nothing},
    // Delete from the start of the line to the cursor, and from the cursor to the end.
    {"\\C-u", rl_unix_line_discard},  {"\\C-k", rl_kill_line},
    // Ctrl-D ends the input on an empty line without writing "^D", and deletes elsewhere.
    {"\\C-d", end_or_delete},
};
  // clang-format on
  for (const Binding& binding : bindings) {
    rl_bind_keyseq_in_map(binding.keys, binding.command, keys);
  }
  // Every other key that a terminal sends as a control sequence, ESC [ or ESC O, parameters and
  // one final character (also after the ESC that PuTTY puts before it for Alt), is taken whole and
  // does nothing, rather than putting its last characters into the line: Page Up and Down, Insert,
  // the function keys, the paste markers, and each of these and the keys above with Shift, Ctrl
  // or Alt, which xterm puts among the parameters (Shift-Delete is ESC [ 3 ; 2 ~).
  for (const char* const introducer : {"\\e[", "\\eO", "\\e\\e[", "\\e\\eO"}) {
    rl_bind_keyseq_in_map(introducer, rl_skip_csi_sequence, keys);
  }
  // Every character typed goes in as it is, Tab too: a key never changes the number behind the
  // user's back, and nothing is completed. C1 controls are no keys any terminal sends alone:
  // typed or pasted, they are text, refused in an answer like any other stray character.
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte != 0x7F) rl_bind_key_in_map(byte, insert_typed, keys);
  }
  rl_bind_key_in_map('\t', insert_typed, keys);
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
      past_a_(std::make_unique<Past>()),
      past_n_(std::make_unique<Past>()),
      characters_(STDIN_FILENO, terminal_guard::waiting_mask()) {
  the_editor = this;
  rl_readline_name = "modinv";
  rl_instream = stdin;
  rl_outstream = drawing_;
  // The signals are handled by terminal_guard, which ends or stops this process alone and puts
  // the terminal back; readline's own handlers would do it again, and send the signal on to the
  // whole process group.
  rl_catch_signals = 0;
  rl_catch_sigwinch = 0;
  // readline would set LINES and COLUMNS in the environment after a resize.
  rl_change_environment = 0;
  rl_getc_function = read_byte;
  rl_input_available_hook = input_available;
  rl_prep_term_function = prepare_terminal;
  rl_deprep_term_function = keep_terminal;
  rl_inhibit_completion = 1;
  rl_initialize();
  // Only now that readline has read the terminal's description: with a function of its own to
  // draw the line, it would read none and draw as on a dumb terminal.
  rl_redisplay_function = redisplay;
  // readline took LC_CTYPE from the environment again; the C locale works in UTF-8 here.
  std::setlocale(LC_CTYPE, locale_.c_str());
  // Eight-bit characters are characters, not Meta with a key, in every locale: readline decides
  // that from the locale's name, which in the C locale says ASCII.
  rl_variable_bind("input-meta", "on");
  rl_variable_bind("output-meta", "on");
  rl_variable_bind("convert-meta", "off");
  // The terminal is not asked to mark pastes (the markers are ignored where it does anyway).
  rl_variable_bind("enable-bracketed-paste", "off");
  rl_variable_bind("bell-style", "none");
  // An earlier answer edited and not entered is shown as it was when recalled again.
  rl_variable_bind("revert-all-at-newline", "on");
  bind_keys();
  // Between two answers the terminal stays out of line mode, without echo: a line pasted while
  // a result is computed arrives whole, and the editor shows it when it reads it.
  terminal_guard::enter_editing_modes();
}

EditorAnswers::~EditorAnswers() {
  for (Past* past : {past_a_.get(), past_n_.get()}) {
    history_set_history_state(&past->state);
    clear_history();
    // The list itself stays with readline's history until it is given back here.
    std::free(past->state.entries);
  }
  HISTORY_STATE none{};
  history_set_history_state(&none);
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
  terminal_guard::set_rows_below_cursor(
      _rl_vis_botlin > _rl_last_v_pos ? _rl_vis_botlin - _rl_last_v_pos : 0);
  for (;;) {
    wchar_t character = 0;
    switch (self.characters_.next(character)) {
      case TerminalCharacters::Read::character: {
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t length = std::wcrtomb(bytes, character, &state);
        if (length == static_cast<std::size_t>(-1) || length == 0) return '?';
        self.unread_bytes_.assign(bytes, length);
        self.unread_at_ = 1;
        return static_cast<unsigned char>(bytes[0]);
      }
      case TerminalCharacters::Read::end: self.ended_mid_line_ = rl_end > 0; return EOF;
      case TerminalCharacters::Read::interrupted: self.after_signal(); continue;
      case TerminalCharacters::Read::failed: self.read_error_ = errno; return EOF;
    }
  }
}

int EditorAnswers::input_available() {
  const EditorAnswers& self = *the_editor;
  if (self.unread_at_ < self.unread_bytes_.size() || self.characters_.has_unread()) return 1;
  pollfd readable{STDIN_FILENO, POLLIN, 0};
  return poll(&readable, 1, 0) > 0 ? 1 : 0;
}

void EditorAnswers::redisplay() {
  EditorAnswers& self = *the_editor;
  // readline lays out and draws the line as shown (shown_line.hpp), and has the line itself back
  // for the next edit.
  char* const line = rl_line_buffer;
  const int point = rl_point;
  const int end = rl_end;
  const int mark = rl_mark;
  int shown_places[] = {point, end, mark};
  self.shown_.show(std::string_view(line, static_cast<std::size_t>(end)), shown_places);
  rl_line_buffer = self.shown_.text().data();
  rl_point = shown_places[0];
  rl_end = shown_places[1];
  rl_mark = shown_places[2];
  rl_redisplay();
  rl_line_buffer = line;
  rl_point = point;
  rl_end = end;
  rl_mark = mark;
  self.drawn_point_ = static_cast<std::size_t>(shown_places[0]);
  rl_get_screen_size(nullptr, &self.drawn_columns_);
}

void EditorAnswers::prepare_terminal(int) {
  EditorAnswers& self = *the_editor;
  // readline takes LC_CTYPE from the environment again before each line.
  std::setlocale(LC_CTYPE, self.locale_.c_str());
  // Nothing is drawn until the program is in the foreground. The modes were set once and are
  // kept; this sets them again only where whoever had the terminal meanwhile changed them.
  terminal_guard::enter_editing_modes();
  // Nothing of this line is drawn yet: stops and resizes before now need no redraw.
  terminal_guard::take_continued();
  terminal_guard::take_resized();
  self.continued_unseen_ = false;
  self.rewrapped_.start_on_new_row();
  rl_reset_screen_size();
  // readline draws only where it believes the terminal echoes, which it learns in the function
  // this one replaces.
  rl_tty_set_echoing(1);
}

// The terminal stays out of line mode between two lines: see enter_editing_modes.
void EditorAnswers::keep_terminal() {}

void EditorAnswers::after_signal() {
  if (terminal_guard::take_continued()) continued_unseen_ = true;
  const bool resized = terminal_guard::take_resized();
  if (continued_unseen_) {
    // Whoever had the terminal meanwhile may have changed its modes. Continued while another job
    // has it (kill -CONT while a shell has it), setting them stops the program until fg, so
    // that nothing is drawn meanwhile.
    terminal_guard::enter_editing_modes();
    if (!terminal_guard::in_foreground()) return;
    // fg's continue is this one.
    terminal_guard::take_continued();
    continued_unseen_ = false;
    if (resized) rl_reset_screen_size();
    if (terminal_guard::shell_writes_at_stops()) {
      // The shell wrote below the line; the cursor is on a row of its own.
      std::fputc('\r', drawing_);
      rewrapped_.start_on_new_row();
    } else {
      // The screen is as the program left it.
      rl_clear_visible_line();
    }
    rl_forced_update_display();
    return;
  }
  if (resized) redraw_after_resize();
}

void EditorAnswers::redraw_after_resize() {
  const char* const up = rl_get_termcap("up");
  if (up == nullptr || *up == '\0') {
    redraw_row_after_resize();
    return;
  }
  // readline would redraw from the row where the line started at the old width, counted from
  // where it left the cursor. Terminals that rewrap their lines to the new width have moved the
  // line, and rows above it would be overwritten or a copy of its start left there: the line is
  // drawn again from where the terminal has moved its start (rewrapped_line.hpp).
  winsize size{};
  const int columns =
      ioctl(fileno(drawing_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
  std::fflush(drawing_);
  const std::optional<TerminalCharacters::Position> cursor =
      characters_.cursor_position(fileno(drawing_), cursor_report_wait_ms);
  const DrawnLine drawn{shown_prompt_, shown_.text(), drawn_point_, drawn_columns_};
  const int rows_up = rewrapped_.rows_above_cursor(drawn, columns, cursor);
  std::fputc('\r', drawing_);
  if (rows_up > 0) std::fprintf(drawing_, "\x1B[%dA", rows_up);
  // Cleared from the row's second column on, its first column blanked by writing a blank: told
  // to clear from the window's top left corner, tmux moves the whole screen into its scrollback
  // first (scroll-on-clear), and told to clear a row from its first column, it parts the row from
  // the one above. Either would leave the start of the line there, above the window's top, apart
  // from the line drawn again, to come back into view as a copy when the window widens.
  std::fputs("\x1B[C\x1B[J\r \r", drawing_);
  rl_reset_screen_size();
  rl_forced_update_display();
}

void EditorAnswers::redraw_row_after_resize() {
  // Blanked and drawn again where it is, as readline's own redraw after a resize does; that one
  // (rl_resize_terminal) draws over what is there where a function of the program's own draws
  // the line, as redisplay() does.
  rl_reset_screen_size();
  int columns = 0;
  rl_get_screen_size(nullptr, &columns);
  std::fputc('\r', drawing_);
  for (int i = 0; i < columns; ++i) std::fputc(' ', drawing_);
  std::fputc('\r', drawing_);
  rl_forced_update_display();
}

bool EditorAnswers::prompt_before_cursor(std::string_view prompt) {
  // The prompt reaches the terminal through a pipe (`modinv | tee log`), or not at all
  // (`modinv > results`). Once the pipe is read, the terminal itself says where the cursor is.
  wait_until_prompts_are_read();
  const std::optional<TerminalCharacters::Position> position =
      characters_.cursor_position(fileno(drawing_), cursor_report_wait_ms);
  if (!position || position->column == 0) return false;
  if (position->column == display_width(prompt)) return true;
  // Something else stands before the cursor: the line goes on a row of its own.
  std::fputs("\r\n", drawing_);
  std::fflush(drawing_);
  return false;
}

std::optional<std::string_view> EditorAnswers::ask(Awaited awaited, std::string_view prompt) {
  std::string& shown = shown_prompt_;
  shown.clear();
  if (prompts_ != nullptr) {
    prompts_->write(prompt);
    // Asked from the background, the terminal's answer would stop the program unseen.
    terminal_guard::enter_editing_modes();
    rl_already_prompted = prompt_before_cursor(prompt) ? 1 : 0;
    // readline knows where the line starts and draws the prompt again when it redraws.
    if (rl_already_prompted != 0) shown = prompt;
  } else {
    output_.flush();
    rl_already_prompted = 0;
    shown = prompt;
  }
  // Each prompt recalls its own earlier answers: the modulus just used is one key away.
  Past& past = awaited == Awaited::a ? *past_a_ : *past_n_;
  history_set_history_state(&past.state);
  stifle_history(remembered_answers);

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
    remember();
  }
  std::free(line);
  HISTORY_STATE* const now = history_get_history_state();
  past.state = *now;
  std::free(now);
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

void EditorAnswers::remember() {
  if (line_.size() > remembered_bytes) return;
  HIST_ENTRY** const entries = history_list();
  // The same answer twice in a row is recalled once.
  if (history_length > 0 && entries[history_length - 1]->line == line_) return;
  add_history(line_.c_str());
  // Count from the newest answer back; the oldest ones past the bound are dropped.
  std::size_t bytes = 0;
  int kept = 0;
  for (int i = history_length - 1; i >= 0; --i) {
    bytes += std::strlen(history_list()[i]->line);
    if (bytes > remembered_bytes) break;
    ++kept;
  }
  while (history_length > kept) {
    if (HIST_ENTRY* const oldest = remove_history(0)) free_history_entry(oldest);
  }
}

void EditorAnswers::forget_answer() {
  if (line_.capacity() > huge_size) line_ = std::string();
  shown_.forget();
}

}  // namespace modinv

/*
 * Reads answers through libedit's line editor, which shows prompts and editing on standard error
 * and recalls earlier answers. open() acquires the editor and its history and hands both to one
 * object, which frees them at its end. ask() stores the prompt for the editor's callback, reads a
 * line, remembers it unless blank, and returns a view of it.
 */
#include "console/editor_answers.hpp"

#include "console/error_report.hpp"
#include "console/session_end.hpp"

#include <cerrno>
#include <cstdio>

namespace modinv {
namespace {

// Enough to go back through a long session; the history lives in memory only.
constexpr int remembered_answers = 1000;

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::unique_ptr<EditorAnswers> EditorAnswers::open(BufferedOutput& output) {
  EditLine* const editor = el_init("modinv", stdin, stderr, stderr);
  History* const past_answers = history_init();
  if (editor == nullptr || past_answers == nullptr) {
    // Either may have succeeded alone, and no object owns it yet.
    if (editor != nullptr) el_end(editor);
    if (past_answers != nullptr) history_end(past_answers);
    return nullptr;
  }
  return std::unique_ptr<EditorAnswers>(new EditorAnswers(output, editor, past_answers));
}

EditorAnswers::EditorAnswers(BufferedOutput& output, EditLine* editor, History* past_answers)
    : output_(output), editor_(editor), history_(past_answers) {
  HistEvent event;
  history(history_, &event, H_SETSIZE, remembered_answers);
  history(history_, &event, H_SETUNIQUE, 1);
  // The prompt callback receives only the editor and finds this object through the client data, so
  // the object must not move.
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_PROMPT, &EditorAnswers::current_prompt);
  el_set(editor_, EL_EDITOR, "emacs");
  el_set(editor_, EL_HIST, history, history_);
  // On Ctrl-C and other fatal signals the editor puts the terminal back before the program
  // ends as the signal's default action says.
  el_set(editor_, EL_SIGNAL, 1);
}

EditorAnswers::~EditorAnswers() {
  el_end(editor_);
  history_end(history_);
}

char* EditorAnswers::current_prompt(EditLine* editor) {
  void* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  return static_cast<EditorAnswers*>(self)->prompt_.data();
}

std::optional<std::string_view> EditorAnswers::ask(std::string_view prompt) {
  // Text still buffered for standard output has to appear before the prompt.
  output_.flush();
  prompt_ = prompt;
  int length = 0;
  const char* const line = el_gets(editor_, &length);
  // No line means end of input, unless the length is negative, which reports a read error.
  if (line == nullptr || length <= 0) {
    if (length < 0) throw SessionEnd{read_error_report(errno)};
    return std::nullopt;
  }
  line_.assign(line, static_cast<std::size_t>(length));
  if (!line_.empty() && line_.back() == '\n') line_.pop_back();
  if (!is_blank(line_)) {
    HistEvent event;
    history(history_, &event, H_ENTER, line_.c_str());
  }
  ++line_number_;
  // This view lasts only until the next call overwrites line_.
  return line_;
}

}  // namespace modinv

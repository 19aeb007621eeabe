// Answers typed at a terminal through a line editor: cursor keys, editing of multi-byte
// characters, earlier answers recalled with up and down, and lines of any length.
#pragma once

#include "console/answer_source.hpp"
#include "console/byte_streams.hpp"
#include "console/prompt_stream.hpp"
#include "terminal/terminal_characters.hpp"

#include <histedit.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace modinv {

class EditorAnswers final : public AnswerSource {
 public:
  /// Edits the lines typed at the terminal on standard input, which stays out of the kernel's
  /// line mode for the whole session. The editor draws on standard error when that is a
  /// terminal, otherwise on standard input's own terminal. With `prompts` null it draws each
  /// prompt itself (on standard error); otherwise the prompts are written to `prompts` and the
  /// editor draws none. `console_utf8`: the console is taken as UTF-8, whatever the locale says.
  /// Results already in `output` are flushed before each prompt, so that they stay in order.
  /// Null when the editor cannot be set up.
  static std::unique_ptr<EditorAnswers> open(BufferedOutput& output, PromptStream* prompts,
                                             bool console_utf8);
  ~EditorAnswers() override;
  EditorAnswers(const EditorAnswers&) = delete;
  EditorAnswers& operator=(const EditorAnswers&) = delete;

  std::optional<std::string_view> ask(Awaited awaited, std::string_view prompt) override;
  std::uint64_t line_number() const override { return line_number_; }
  void forget_answer() override;

 private:
  EditorAnswers(BufferedOutput& output, PromptStream* prompts, std::FILE* drawing,
                std::FILE* messages, EditLine* editor, History* past_a, History* past_n);
  static EditorAnswers& of(EditLine* editor);
  static char* current_prompt(EditLine* editor);
  static int read_character(EditLine* editor, wchar_t* character);
  static unsigned char end_or_delete(EditLine* editor, int key);

  void bind_keys();
  /// What the libedit prompt must be for a prompt written to standard output or error: the
  /// prompt itself where the terminal shows it before the cursor, nothing where it does not.
  std::string prompt_on_screen(std::string_view prompt);
  void after_signal();
  void redraw_after_resize();
  /// Redraws the prompt and the line from the start of the row `rows_up` rows above the cursor,
  /// clearing what is below.
  void redraw(int rows_up);
  int columns() const;
  /// How many rows the cursor is below the prompt's start, at `columns` columns.
  int rows_above_cursor(int columns) const;
  void remember(History* past);

  BufferedOutput& output_;
  PromptStream* prompts_;
  std::FILE* drawing_;
  std::FILE* messages_;  // the editor's own messages, silenced; null when they go to drawing_
  EditLine* editor_;
  History* past_a_;
  History* past_n_;
  TerminalCharacters characters_;
  int read_error_ = 0;
  int columns_ = 0;
  std::string prompt_;
  int prompt_width_ = 0;
  std::string line_;
  std::uint64_t line_number_ = 0;
};

}  // namespace modinv

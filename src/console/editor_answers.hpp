// Answers typed at a terminal through a line editor: cursor keys, editing of multi-byte
// characters, the answers of this run recalled with up and down, and lines of any length.
#pragma once

#include "console/answer_source.hpp"
#include "console/byte_streams.hpp"

#include <histedit.h>

#include <cstdint>
#include <memory>
#include <string>

namespace modinv {

class EditorAnswers final : public AnswerSource {
 public:
  /// Edits on standard input; the prompt and the line being edited are drawn on standard error.
  /// Results already in `output` are flushed before each prompt, so that they stay in order.
  /// Null when the editor cannot be set up.
  static std::unique_ptr<EditorAnswers> open(BufferedOutput& output);
  ~EditorAnswers() override;
  EditorAnswers(const EditorAnswers&) = delete;
  EditorAnswers& operator=(const EditorAnswers&) = delete;

  std::optional<std::string_view> ask(std::string_view prompt) override;
  std::uint64_t line_number() const override { return line_number_; }

 private:
  EditorAnswers(BufferedOutput& output, EditLine* editor, History* past_answers);
  static char* current_prompt(EditLine* editor);

  BufferedOutput& output_;
  EditLine* editor_;
  History* history_;
  std::string prompt_;
  std::string line_;
  std::uint64_t line_number_ = 0;
};

}  // namespace modinv

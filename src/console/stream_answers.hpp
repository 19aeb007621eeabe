// Answers read from standard input as a stream of lines, with the prompts written before them.
#pragma once

#include "streams/answer_source.hpp"
#include "streams/line_reader.hpp"
#include "streams/prompt_stream.hpp"
#include "texts/text_table.hpp"

namespace modinv {

class StreamAnswers final : public AnswerSource {
 public:
  /// `from_terminal`: the lines come through the kernel's line mode, which cuts them short; a
  /// line cut so is refused with a report from `texts`.
  StreamAnswers(LineReader& lines, PromptStream& prompts, bool from_terminal,
                const TextTable& texts = TextTable::own())
      : lines_(lines), prompts_(prompts), from_terminal_(from_terminal), texts_(texts) {}

  std::optional<std::string_view> ask(Awaited awaited, std::string_view prompt) override;
  std::uint64_t line_number() const override { return lines_.line_number(); }
  bool last_answer_whole() const override { return lines_.last_line_whole(); }
  void forget_answer() override { lines_.forget_line(); }

 private:
  LineReader& lines_;
  PromptStream& prompts_;
  bool from_terminal_;
  const TextTable& texts_;
};

}  // namespace modinv

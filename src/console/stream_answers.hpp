// Answers read from standard input as a stream of lines, with the prompts written before them.
#pragma once

#include "console/answer_source.hpp"
#include "console/byte_streams.hpp"
#include "console/line_reader.hpp"

namespace modinv {

class StreamAnswers final : public AnswerSource {
 public:
  /// Prompts go to `output`, or to `prompt_stream` when it is given (standard error, when both
  /// standard input and standard output are terminals).
  StreamAnswers(LineReader& lines, BufferedOutput& output, ByteSink* prompt_stream)
      : lines_(lines), output_(output), prompt_stream_(prompt_stream) {}

  std::optional<std::string_view> ask(std::string_view prompt) override;
  std::uint64_t line_number() const override { return lines_.line_number(); }

 private:
  LineReader& lines_;
  BufferedOutput& output_;
  ByteSink* prompt_stream_;
};

}  // namespace modinv

// Answers typed at the Windows console, read in its own line mode: it echoes what is typed and
// has its own editing (arrows, Home/End, Backspace, Delete, Esc) and history (Up/Down, F7), as
// cmd and every console program reading lines have them. What is typed comes as UTF-16, whatever
// the console's code page: full-width digits and the ideographic space too.
#pragma once

#include "charset/charset.hpp"
#include "streams/answer_source.hpp"
#include "streams/prompt_stream.hpp"
#include "streams/stream_interfaces.hpp"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace modinv {

class ConsoleAnswers final : public AnswerSource {
 public:
  /// Reads from `console` (standard input), in line mode from now until this ends or the program
  /// does, the console's modes then put back as they were found. The prompts go to `prompts`;
  /// the answers are handed on in `charset`.
  ConsoleAnswers(HANDLE console, PromptStream& prompts, Charset& charset);
  ~ConsoleAnswers() override;
  ConsoleAnswers(const ConsoleAnswers&) = delete;
  ConsoleAnswers& operator=(const ConsoleAnswers&) = delete;

  Reply ask(Awaited awaited, std::string_view prompt) override;
  void forget_answer() override;

 private:
  /// Reads up to the end of the next line into typed_; the input's end where it comes first.
  Reply::Kind read_line();

  HANDLE console_;
  PromptStream& prompts_;
  Charset& charset_;
  std::wstring typed_;
  std::string utf8_;
  std::string scratch_;
  std::string_view line_;
  std::uint64_t line_number_ = 0;
};

}  // namespace modinv

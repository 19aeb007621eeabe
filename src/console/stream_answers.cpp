#include "console/stream_answers.hpp"

namespace modinv {

std::optional<std::string_view> StreamAnswers::ask(std::string_view prompt) {
  if (prompt_stream_ != nullptr) {
    // Results and prompts share one screen: keep them in order.
    output_.flush();
    prompt_stream_->write(prompt);
  } else {
    output_.append(prompt);
    // Whoever waits for this prompt must see it before we wait for the answer; while answers
    // are already buffered, nobody is waiting, and output goes out in large blocks.
    if (!lines_.has_buffered_line()) output_.flush();
  }
  return lines_.next_line();
}

}  // namespace modinv

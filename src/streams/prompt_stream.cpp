#include "streams/prompt_stream.hpp"

namespace modinv {

void PromptStream::write(std::string_view prompt, bool answer_buffered) {
  if (standard_error_ != nullptr) {
    // Results and prompts share one screen: keep them in order.
    output_.flush();
    standard_error_->write(prompt);
    return;
  }
  output_.append(prompt);
  if (!answer_buffered) output_.flush();
}

}  // namespace modinv

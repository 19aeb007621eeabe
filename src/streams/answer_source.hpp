// Where the answers to the prompts come from.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace modinv {

/// The value whose answer is asked for.
enum class Awaited { a, n };

class AnswerSource {
 public:
  virtual ~AnswerSource() = default;

  /// Shows `prompt` (in the console's charset) and returns the answer line that follows,
  /// without its line break, in the console's charset; valid until the next call. nullopt at
  /// end of input.
  virtual std::optional<std::string_view> ask(Awaited awaited, std::string_view prompt) = 0;

  /// After ask() came back empty: whether the input ended in the middle of a line, which is
  /// then no answer (a terminal that went away while the answer was typed) rather than the end
  /// of the input at a line's start.
  virtual bool ended_mid_line() const { return false; }

  /// The number of the last answer line, counting from 1.
  virtual std::uint64_t line_number() const = 0;

  /// False when the last answer is only the beginning of a line that was given up on, because
  /// it could no longer be an integer.
  virtual bool last_answer_whole() const { return true; }

  /// The last answer is converted and no longer looked at: the memory a huge one took may be
  /// given back now, before its query is computed.
  virtual void forget_answer() {}
};

}  // namespace modinv

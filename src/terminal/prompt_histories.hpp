// The earlier answers each prompt recalls: at the n prompt the modulus just used is one key away,
// not the a just entered. They live in memory only, for the run.
#pragma once

#include "streams/answer_source.hpp"

#include <memory>
#include <string>

namespace modinv {

class PromptHistories {
 public:
  PromptHistories();
  /// Gives back every answer kept, and leaves readline with an empty history.
  ~PromptHistories();
  PromptHistories(const PromptHistories&) = delete;
  PromptHistories& operator=(const PromptHistories&) = delete;

  /// Makes the history of the prompt for `awaited` readline's, until put_back().
  void recall(Awaited awaited);
  /// Keeps `answer` in the history being recalled, the newest of it.
  void remember(const std::string& answer);
  /// Takes the history being recalled back from readline, as readline left it.
  void put_back();

 private:
  struct History;
  std::unique_ptr<History> a_;
  std::unique_ptr<History> n_;
  History* recalled_ = nullptr;
};

}  // namespace modinv

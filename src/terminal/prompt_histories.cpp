#include "terminal/prompt_histories.hpp"

// readline's headers need stdio's declarations first.
#include <cstdio>
// clang-format off
#include <readline/history.h>
// clang-format on

#include <cstdlib>
#include <cstring>

namespace modinv {
namespace {

// Each prompt's history keeps this many answers, enough to go back through a long session…
constexpr int remembered_answers = 1000;
// …and at most this many bytes of them in all, each, so that a few huge answers are not kept for
// the whole session.
constexpr std::size_t remembered_bytes = 1 << 20;

}  // namespace

// readline has one history at a time; each prompt's is kept apart in the state readline saves.
struct PromptHistories::History {
  HISTORY_STATE state{};
};

PromptHistories::PromptHistories()
    : a_(std::make_unique<History>()), n_(std::make_unique<History>()) {}

PromptHistories::~PromptHistories() {
  for (History* history : {a_.get(), n_.get()}) {
    history_set_history_state(&history->state);
    clear_history();
    // The list itself stays with readline's history until it is given back here.
    std::free(history->state.entries);
  }
  HISTORY_STATE none{};
  history_set_history_state(&none);
}

void PromptHistories::recall(Awaited awaited) {
  recalled_ = awaited == Awaited::a ? a_.get() : n_.get();
  history_set_history_state(&recalled_->state);
  stifle_history(remembered_answers);
}

void PromptHistories::put_back() {
  HISTORY_STATE* const now = history_get_history_state();
  recalled_->state = *now;
  std::free(now);
}

void PromptHistories::remember(const std::string& answer) {
  if (answer.size() > remembered_bytes) return;
  HIST_ENTRY** const entries = history_list();
  // The same answer twice in a row is recalled once.
  if (history_length > 0 && entries[history_length - 1]->line == answer) return;
  add_history(answer.c_str());
  // Count from the newest answer back; the oldest ones past the bound are dropped.
  std::size_t bytes = 0;
  int kept = 0;
  for (int i = history_length - 1; i >= 0; --i) {
    bytes += std::strlen(history_list()[i]->line);
    if (bytes > remembered_bytes) break;
    ++kept;
  }
  while (history_length > kept) {
    if (HIST_ENTRY* const oldest = remove_history(0)) free_history_entry(oldest);
  }
}

}  // namespace modinv

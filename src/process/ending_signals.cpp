#include "process/ending_signals.hpp"

#include "process/signal_actions.hpp"

#include <signal.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace modinv::ending_signals {
namespace {

// SIGPIPE is among them: a reader that goes away must not leave the terminal raw or a file cut.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

constexpr std::size_t most_steps = 4;
// A step is stored before the count that shows it to the handler grows.
Step steps[most_steps] = {};
std::atomic<std::size_t> step_count = 0;

void end_by_signal(int signal_number) {
  const std::size_t count = step_count.load();
  for (std::size_t i = 0; i < count; ++i) steps[i](signal_number);
  // Blocked while this handler runs, so the signal is taken, with its default action, on return:
  // by this process alone, not by its whole process group.
  set_signal_action(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void add_step(Step step) {
  const std::size_t count = step_count.load();
  // A fifth step is a mistake in the program, not in its surroundings.
  if (count == most_steps) std::abort();
  steps[count] = step;
  step_count.store(count + 1);
  if (count > 0) return;
  for (const int signal_number : ending_signals) {
    handle_signal_unless_ignored(signal_number, end_by_signal);
  }
}

}  // namespace modinv::ending_signals

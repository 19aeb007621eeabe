// modinv: asks for a and n, prints gcd(a, n) with an inverse of a modulo n, or that there is
// none; again and again, until an answer is not an integer or the input ends.
#include "answer/answer.hpp"
#include "charset/charset.hpp"
#include "console/session.hpp"
#include "console/stream_answers.hpp"
#include "console/terminals.hpp"
#include "inverse/stack_need.hpp"
#include "memory/memory_hooks.hpp"
#include "process/ending_signals.hpp"
#include "process/stack_room.hpp"
#include "streams/byte_streams.hpp"
#include "streams/line_reader.hpp"
#include "streams/prompt_stream.hpp"
#include "terminal/editor_answers.hpp"
#include "wording/reports.hpp"

#if MODINV_HAVE_MALLOPT
#include <malloc.h>
#endif
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

namespace modinv {
namespace {

/// The whole session, from taking the locale to the exit status.
int run_console() {
  take_ctype_locale("");
  Charset charset = Charset::of_locale();
  const Terminals terminals = detect_terminals();
  FdSink standard_error(STDERR_FILENO, StandardStream::error);
  std::string scratch;
  const auto end_with = [&](const SessionEnd& end) {
    try {
      standard_error.write(ending_report(end, terminals));
    } catch (const StreamFailure&) {
      // Standard error is gone too; the exit status is all that is left.
    }
    return exit_status(end.ending);
  };
  // As cat does for a file: the first write would overwrite answers not yet read, or come back
  // as answers.
  if (output_feeds_input(STDIN_FILENO, STDOUT_FILENO)) {
    return end_with({input_is_output_report(charset.texts()), Ending::surroundings_failed});
  }

  FdSource input(STDIN_FILENO);
  FdSink standard_output(STDOUT_FILENO, StandardStream::output);
  BufferedOutput output(standard_output);
  when_out_of_memory_write(output, out_of_memory_report(charset.texts()));
  // Past a file-size limit a write fails with EFBIG and is reported like any other.
  ending_signals::fail_writes_past_file_size_limit();
  PromptStream prompts(output, terminals.prompts_on_stderr() ? &standard_error : nullptr);
  std::unique_ptr<LineReader> lines;
  std::unique_ptr<AnswerSource> answers;
  if (terminals.line_editing()) {
    answers = EditorAnswers::open(output, terminals.editor_draws_prompts() ? nullptr : &prompts,
                                  charset.stands_in_for_codeset());
  }
  if (answers == nullptr) {
    lines = std::make_unique<LineReader>(input, [&charset](std::string_view answer_start) {
      return could_still_be_an_answer(charset, answer_start);
    });
    answers = std::make_unique<StreamAnswers>(*lines, prompts, terminals.input);
  }

  const SessionEnd end = run_session(*answers, output, charset);
  const int status = end_with(end);
  answers.reset();
  // What was typed ahead and not read must not reach the next program that reads the terminal.
  if (terminals.input) tcflush(STDIN_FILENO, TCIFLUSH);
  return status;
}

}  // namespace
}  // namespace modinv

int main() {
  using namespace modinv;
  // First of all: from here on, running out of memory ends with a report, never an abort.
  end_on_out_of_memory();
#if MODINV_HAVE_MALLOPT
  // A session on a thread of its own (below) takes its memory from the one arena too: an arena
  // for that thread would first reserve 128 MiB of address space, then keep 64 MiB, which an
  // address-space limit that suffices without it may not leave.
  mallopt(M_ARENA_MAX, 1);
#endif
  int status = 0;
  // The deepest a session goes is the line editor's start-up or GMP's arithmetic on the largest
  // numbers, whichever is deeper; a tight stack limit gets a thread with a stack that deep.
  try {
    run_with_stack_room(std::max(deepest_stack_need(), EditorAnswers::stack_need),
                        [&status] { status = run_console(); });
  } catch (const NoThreadForSession& failure) {
    // Before the session, whose console gives the charset: the report is in UTF-8, as one of
    // running out of memory is there.
    const std::string report = no_thread_report(failure.code().value());
    FdSink standard_error(STDERR_FILENO, StandardStream::error);
    try {
      standard_error.write(report);
    } catch (const StreamFailure&) {
      // Standard error is gone too; the exit status is all that is left.
    }
    return exit_status(Ending::surroundings_failed);
  }
  return status;
}

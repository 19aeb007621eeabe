// modinv on Windows: the same session as on POSIX systems (main.cpp), wired to the console and
// the standard handles of a Windows process.
#include "answer/answer.hpp"
#include "charset/charset.hpp"
#include "charset/windows/code_page_names.hpp"
#include "console/session.hpp"
#include "console/stream_answers.hpp"
#include "console/terminals.hpp"
#include "console/windows/code_pages.hpp"
#include "memory/memory_hooks.hpp"
#include "process/windows/console_ending.hpp"
#include "streams/line_reader.hpp"
#include "streams/prompt_stream.hpp"
#include "streams/windows/handle_streams.hpp"
#include "terminal/windows/console_answers.hpp"
#include "wording/reports.hpp"

#include <windows.h>

#include <memory>
#include <string>

namespace modinv {
namespace {

/// Bytes to standard `stream`: UTF-16 where it is the console, else bytes.
std::unique_ptr<ByteSink> sink_for(HANDLE handle, bool console, StandardStream stream,
                                   unsigned code_page) {
  if (console) return std::make_unique<ConsoleSink>(handle, stream, code_page);
  return std::make_unique<HandleSink>(handle, stream);
}

int run_console() {
  const Terminals terminals = detect_terminals();
  const HANDLE input_handle = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output_handle = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error_handle = GetStdHandle(STD_ERROR_HANDLE);
  Charset charset = Charset::of_codeset(charset_name(bytes_code_page(terminals)));
  // The bytes as the charset writes them: where it stands in for a code page Windows cannot
  // convert, that is UTF-8.
  const unsigned code_page = charset.is_utf8() ? CP_UTF8 : bytes_code_page(terminals);
  const std::unique_ptr<ByteSink> standard_error =
      sink_for(error_handle, terminals.error, StandardStream::error, code_page);
  const auto end_with = [&](const SessionEnd& end) {
    try {
      standard_error->write(ending_report(end, terminals));
    } catch (const StreamFailure&) {
      // Standard error is gone too; the exit status is all that is left.
    }
    return exit_status(end.ending);
  };
  if (output_feeds_input(input_handle, output_handle)) {
    return end_with({input_is_output_report(charset.texts()), Ending::surroundings_failed});
  }

  HandleSource input(input_handle);
  const std::unique_ptr<ByteSink> standard_output =
      sink_for(output_handle, terminals.output, StandardStream::output, code_page);
  BufferedOutput output(*standard_output);
  when_out_of_memory_write(output, out_of_memory_report(charset.texts()));
  PromptStream prompts(output, terminals.prompts_on_stderr() ? standard_error.get() : nullptr);
  std::unique_ptr<LineReader> lines;
  std::unique_ptr<AnswerSource> answers;
  if (terminals.input) {
    answers = std::make_unique<ConsoleAnswers>(input_handle, prompts, charset);
  } else {
    lines = std::make_unique<LineReader>(input, [&charset](std::string_view answer_start) {
      return could_still_be_an_answer(charset, answer_start);
    });
    answers = std::make_unique<StreamAnswers>(*lines, prompts, false);
  }

  const SessionEnd end = run_session(*answers, output, charset);
  const int status = end_with(end);
  answers.reset();
  // What was typed ahead and not read must not reach the next program that reads the console.
  if (terminals.input) FlushConsoleInputBuffer(input_handle);
  return status;
}

}  // namespace
}  // namespace modinv

int main() {
  using namespace modinv;
  // First of all: from here on, running out of memory ends with a report, never an abort, and
  // Ctrl-C ends with whole results.
  end_on_out_of_memory();
  ending_signals::end_on_console_events();
  // The main thread's stack has the room the deepest session needs from the linker.
  return run_console();
}

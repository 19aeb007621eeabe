// modinv: asks for a and n, prints gcd(a, n) with an inverse of a modulo n, or that there is
// none; again and again, until an answer is not an integer or the input ends.
#include "console/byte_streams.hpp"
#include "console/charset.hpp"
#include "console/editor_answers.hpp"
#include "console/line_reader.hpp"
#include "console/session.hpp"
#include "console/stream_answers.hpp"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <memory>

int main() {
  using namespace modinv;
  std::setlocale(LC_ALL, "");
  Charset charset = Charset::of_locale();

  FdSource input(STDIN_FILENO);
  FdSink standard_output(STDOUT_FILENO);
  FdSink standard_error(STDERR_FILENO);
  BufferedOutput output(standard_output);
  LineReader lines(input);
  const bool input_terminal = isatty(STDIN_FILENO) != 0;
  const bool output_terminal = isatty(STDOUT_FILENO) != 0;
  const bool prompts_on_stderr = input_terminal && output_terminal;
  // A person at the terminal gets a line editor; it draws on standard error, so that needs to
  // be the terminal too. Anything else reads plain lines.
  const bool person_at_terminal = prompts_on_stderr && isatty(STDERR_FILENO) != 0;
  std::unique_ptr<AnswerSource> answers;
  if (person_at_terminal) {
    answers = std::make_unique<EditorAnswers>(output);
  } else {
    answers = std::make_unique<StreamAnswers>(lines, output,
                                              prompts_on_stderr ? &standard_error : nullptr);
  }

  const Ending ending = run_session(*answers, output, charset);
  if (!ending.report.empty()) {
    // A prompt still stands on the terminal's line unless the terminal echoed an answer after it.
    const bool prompt_on_terminal = prompts_on_stderr || output_terminal;
    const bool answer_echoed = input_terminal && !ending.at_prompt;
    std::string report = (isatty(STDERR_FILENO) != 0 && prompt_on_terminal && !answer_echoed)
                             ? "\n" + ending.report
                             : ending.report;
    std::string scratch;
    try {
      standard_error.write(charset.encode(report, scratch));
    } catch (...) {
      // Standard error is gone too; the exit status is all that is left.
    }
  }
  return EXIT_FAILURE;
}

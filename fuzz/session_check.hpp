// A whole session, bytes in and bytes out, through the program's own loop: the output is exactly
// the prompts and, for each pair of answers the input's lines hold before one is refused or the
// input ends, the message Extended_Euclid words for it; its rows end as the step loop leaves them,
// and where they end on the remainder 1 with n ≥ 1, a's coefficient is an inverse modulo n. The
// session ends with a report. Shared by the session targets, one per console charset.
//
// The expected output is made with the program's own wording from the pairs the input holds, not
// read back from the output: which message a pair gets, and how it reads, is for the tests of the
// messages to say.
#pragma once

#include "answer/answer.hpp"
#include "charset/charset.hpp"
#include "console/session.hpp"
#include "console/stream_answers.hpp"
#include "fuzz_check.hpp"
#include "result/extended_euclid.hpp"
#include "streams/byte_streams.hpp"
#include "streams/line_reader.hpp"
#include "streams/prompt_stream.hpp"
#include "support/joined_message.hpp"
#include "support/memory_streams.hpp"
#include "support/prompts.hpp"
#include "support/step_loop.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session_fuzzing {

using modinv::Integer;

/// The input's answers as the session is to take them: its lines (a last one without a line
/// break too), each decoded in `charset` and converted by the general rules, up to the first that
/// is not an integer. The fuzzed inputs are far shorter than a line the reader would give up on.
inline std::vector<modinv::EnteredInteger> answers_in(modinv::Charset& charset,
                                                      std::string_view input) {
  std::vector<modinv::EnteredInteger> answers;
  std::string scratch;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    const std::optional<std::string_view> decoded = charset.decode(line, scratch);
    if (!decoded) break;
    std::optional<modinv::EnteredInteger> number = modinv::convert_answer(*decoded);
    if (!number) break;
    answers.push_back(std::move(*number));
  }
  return answers;
}

/// The message for the pair a and n, in UTF-8, after checking its rows against the step loop.
inline std::string expected_message(modinv::EnteredInteger& a, modinv::EnteredInteger& n) {
  Integer a_value, n_value;
  modinv::assign_value(a_value, a);
  modinv::assign_value(n_value, n);
  modinv::Row X{0, 1, a_value}, Y{1, 0, n_value};
  modinv::Message message;
  modinv::Extended_Euclid(X, Y, modinv::ShownInteger(modinv::decimal_text(a)),
                          modinv::ShownInteger(modinv::decimal_text(n)), message);
  modinv::Row step_X{0, 1, a_value}, step_Y{1, 0, n_value};
  modinv::run_steps(step_X, step_Y);
  FUZZ_CHECK(X == step_X && Y == step_Y);
  if (Y[2] == 1 && n_value >= 1) {
    const Integer product_minus_one = a_value * Y[1] - 1;
    FUZZ_CHECK(mpz_divisible_p(product_minus_one.get_mpz_t(), n_value.get_mpz_t()) != 0);
  }
  return modinv::testing::joined(message);
}

/// Runs the bytes as a session in `charset` and checks everything it wrote.
inline void check_session(modinv::Charset& charset, const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Small reads, so that lines cross read boundaries.
  modinv::testing::MemorySource input(bytes, {7});
  modinv::testing::MemorySink sink;
  modinv::BufferedOutput output(sink);
  modinv::LineReader lines(input, [&charset](std::string_view beginning) {
    return modinv::could_still_be_an_answer(charset, beginning);
  });
  modinv::PromptStream prompt_stream(output, nullptr);
  modinv::StreamAnswers answers(lines, prompt_stream, false);
  const modinv::SessionEnd ending = modinv::run_session(answers, output, charset);
  FUZZ_CHECK(!ending.report.empty());

  // A prompt for every answer taken and for the one that ends the session; a message after each
  // pair.
  std::vector<modinv::EnteredInteger> taken = answers_in(charset, bytes);
  std::string expected;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    expected += i % 2 == 0 ? modinv::testing::prompt_a : modinv::testing::prompt_n;
    if (i % 2 == 1) expected += expected_message(taken[i - 1], taken[i]);
  }
  expected += taken.size() % 2 == 0 ? modinv::testing::prompt_a : modinv::testing::prompt_n;

  std::string scratch;
  const auto decoded = charset.decode(sink.text, scratch);
  FUZZ_CHECK(decoded.has_value() && *decoded == expected);
}

}  // namespace session_fuzzing

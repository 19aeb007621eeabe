// A whole session, bytes in and bytes out, through the program's own loop: the output is always
// prompts and well-formed result messages, each message is the one the step loop gives for the
// numbers it names, every inverse for n ≥ 1 satisfies a·inverse ≡ 1 (mod n), and the session
// ends with a report. Shared by the session targets, one per console charset.
#pragma once

#include "console/charset.hpp"
#include "console/session.hpp"
#include "console/stream_answers.hpp"
#include "fuzz_check.hpp"
#include "inverse/step_loop.hpp"
#include "streams/byte_streams.hpp"
#include "streams/line_reader.hpp"
#include "streams/prompt_stream.hpp"
#include "support/joined_message.hpp"
#include "support/memory_streams.hpp"
#include "support/prompts.hpp"
#include "wording/result_messages.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace session_fuzzing {

using modinv::Integer;

inline bool take(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

/// A plain decimal integer up to `end`, consumed.
inline std::optional<Integer> take_decimal(std::string_view& text, std::string_view end) {
  const std::size_t length = text.find(end);
  if (length == std::string_view::npos || length == 0) return std::nullopt;
  const std::string digits(text.substr(0, length));
  const std::size_t first = digits[0] == '-' ? 1 : 0;
  if (first == digits.size()) return std::nullopt;
  if (digits.find_first_not_of("0123456789", first) != std::string::npos) return std::nullopt;
  if (digits[first] == '0' && (digits.size() > first + 1 || first == 1)) return std::nullopt;
  text.remove_prefix(length);
  return Integer(digits);
}

/// Reads one result message and checks it against the step loop.
inline void check_message(std::string_view& output) {
  const bool no_inverse = output.substr(0, 3) != "gcd";
  FUZZ_CHECK(take(output, no_inverse ? "无逆元，gcd(" : "gcd("));
  const auto a = take_decimal(output, ", ");
  FUZZ_CHECK(a && take(output, ", "));
  const auto n = take_decimal(output, ") = ");
  FUZZ_CHECK(n && take(output, ") = "));

  modinv::Row X{0, 1, *a}, Y{1, 0, *n};
  modinv::run_steps(X, Y);
  FUZZ_CHECK(no_inverse == (Y[2] == 0));
  modinv::Message message;
  if (Y[2] == 0) {
    modinv::append_no_inverse_message(message, *a, *n, X[2]);
  } else {
    modinv::append_inverse_message(message, *a, *n, Y[2], Y[1]);
    if (*n >= 1) {
      const Integer product_minus_one = *a * Y[1] - 1;
      FUZZ_CHECK(mpz_divisible_p(product_minus_one.get_mpz_t(), n->get_mpz_t()) != 0);
    }
  }
  const std::string expected = modinv::testing::joined(message);
  const std::string rest_expected = expected.substr(expected.find(") = ") + 4);
  FUZZ_CHECK(take(output, rest_expected));
}

/// Runs the bytes as a session in `charset` and checks everything it wrote.
inline void check_session(modinv::Charset& charset, const std::uint8_t* data, std::size_t size) {
  // Small reads, so that lines cross read boundaries.
  modinv::testing::MemorySource input(std::string(reinterpret_cast<const char*>(data), size), {7});
  modinv::testing::MemorySink sink;
  modinv::BufferedOutput output(sink);
  modinv::LineReader lines(input, [&charset](std::string_view beginning) {
    return modinv::could_still_be_an_answer(charset, beginning);
  });
  modinv::PromptStream prompt_stream(output, nullptr);
  modinv::StreamAnswers answers(lines, prompt_stream, false);
  const modinv::SessionEnd ending = modinv::run_session(answers, output, charset);
  FUZZ_CHECK(!ending.report.empty());

  std::string scratch;
  const auto decoded = charset.decode(sink.text, scratch);
  FUZZ_CHECK(decoded.has_value());
  std::string_view rest = *decoded;
  for (;;) {
    FUZZ_CHECK(take(rest, modinv::testing::prompt_a));
    if (rest.empty()) break;
    FUZZ_CHECK(take(rest, modinv::testing::prompt_n));
    if (rest.empty()) break;
    check_message(rest);
  }
}

}  // namespace session_fuzzing

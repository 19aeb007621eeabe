// The prompt loop: ask for a, ask for n, answer, and again, until the input fails.
#pragma once

#include "console/answer_source.hpp"
#include "console/byte_streams.hpp"
#include "console/charset.hpp"
#include "console/session_end.hpp"

#include <string>

namespace modinv {

/// Whether `answer_start`, the first bytes of an answer line still being read (in the charset,
/// possibly ending inside a character), could still become an integer.
bool could_still_be_an_answer(Charset& charset, std::string_view answer_start);

/// Runs queries until an answer does not convert or the input or output fails. Results go to
/// `output`, which is flushed before this returns.
SessionEnd run_session(AnswerSource& answers, BufferedOutput& output, Charset& charset);

}  // namespace modinv

#include "console/session.hpp"

#include "answer/answer.hpp"
#include "console/error_report.hpp"
#include "result/extended_euclid.hpp"
#include "texts/texts.hpp"

#include <utility>

namespace modinv {
namespace {

// Scratch text past this size held a huge answer, and is given back.
constexpr std::size_t huge_text = 1 << 20;

class Session {
 public:
  Session(AnswerSource& answers, BufferedOutput& output, Charset& charset)
      : answers_(answers),
        output_(output),
        charset_(charset),
        prompt_a_(charset.texts().whole(texts::key::prompt_a)),
        prompt_n_(charset.texts().whole(texts::key::prompt_n)),
        message_(charset.texts()) {}

  [[noreturn]] void run() {
    for (;;) answer_one_query();
  }

  bool at_prompt() const { return at_prompt_; }

 private:
  void answer_one_query() {
    EnteredInteger a = ask(prompt_a_, Awaited::a);
    EnteredInteger n = ask(prompt_n_, Awaited::n);
    append_result(a, n, message_);
    write_message();
    // After a huge query, so that a long session does not keep its peak.
    message_.clear();
  }

  void write_message() {
    if (const std::optional<std::string_view> whole = message_.as_one_piece()) {
      output_.append(*whole);
    } else {
      output_.append(message_.pieces());
    }
  }

  EnteredInteger ask(std::string_view prompt, Awaited awaited) {
    at_prompt_ = true;
    const std::optional<std::string_view> answer = answers_.ask(awaited, prompt);
    if (!answer) {
      throw SessionEnd{input_ended_report(awaited),
                       awaited == Awaited::a ? Ending::input_ended : Ending::answer_refused};
    }
    at_prompt_ = false;
    const std::optional<std::string_view> decoded = charset_.decode(*answer, scratch_);
    if (!decoded) {
      throw SessionEnd{invalid_bytes_report(answers_.line_number(), charset_.name(), *answer,
                                            charset_.invalid_at(*answer)),
                       Ending::answer_refused};
    }
    std::optional<EnteredInteger> number = convert_answer(*decoded);
    if (!number) {
      throw SessionEnd{not_an_integer_report(answers_.line_number(), charset_.name(), *decoded,
                                             answers_.last_answer_whole()),
                       Ending::answer_refused};
    }
    answers_.forget_answer();
    if (scratch_.capacity() > huge_text) scratch_ = std::string();
    return std::move(*number);
  }

  AnswerSource& answers_;
  BufferedOutput& output_;
  Charset& charset_;
  std::string_view prompt_a_;
  std::string_view prompt_n_;
  Message message_;  // written in the console's charset from the start
  std::string scratch_;
  bool at_prompt_ = false;
};

}  // namespace

bool could_still_be_an_answer(Charset& charset, std::string_view answer_start) {
  // The bytes may end inside a character.
  std::string scratch;
  for (std::size_t cut = 0; cut < longest_character && cut < answer_start.size(); ++cut) {
    const auto text = charset.decode(answer_start.substr(0, answer_start.size() - cut), scratch);
    if (text) return could_become_integer(*text);
  }
  return false;
}

SessionEnd run_session(AnswerSource& answers, BufferedOutput& output, Charset& charset) {
  Session session(answers, output, charset);
  SessionEnd end;
  try {
    session.run();
  } catch (SessionEnd& thrown) {
    end = std::move(thrown);
  } catch (const StreamFailure& failure) {
    end = {stream_failure_report(failure), Ending::surroundings_failed};
  }
  end.at_prompt = session.at_prompt();
  try {
    output.flush();
  } catch (const StreamFailure& failure) {
    end = {stream_failure_report(failure), Ending::surroundings_failed, end.at_prompt};
  }
  return end;
}

}  // namespace modinv

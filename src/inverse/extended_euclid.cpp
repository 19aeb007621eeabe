// Which route when. Entered values of at most word_digits digits come from the answers as machine
// words; a pair of them runs the step loop in registers, which no library call can beat at that
// size. Once either value is larger, both go to GMP and the final rows are rebuilt from one
// subquadratic mpz_gcdext (finish_by_gcdext.cpp), which beats GMP's own step-by-step quotients
// at every size (bench/compute_bench). Both routes leave the rows exactly as step_loop.hpp's
// definition does, which the differential test checks.
//
// Why machine words cannot overflow for |a|, |n| ≤ M < 10^18. The first step gives the row
// (−Q1, 1, a mod n) with |Q1| ≤ M. After it, the loop is the classical algorithm on |n| and
// |a mod n|, whose coefficient of a never exceeds |n| in size; since every row satisfies
// row[0]·n + row[1]·a = row[2] with |row[2]| ≤ |n|, also |row[0]| ≤ 1 + M. Every product Q·Y[i]
// equals X[i] − T[i], so it stays below 2·(M + 1) < 2^63.
#include "inverse/extended_euclid.hpp"

#include "inverse/finish_by_gcdext.hpp"
#include "inverse/messages.hpp"

#include <utility>

namespace modinv {
namespace {

template <class Int>
void append_verdict(const BasicRow<Int>& X, const BasicRow<Int>& Y, Decimal a, Decimal n,
                    std::string& message) {
  if (Y[2] == 0) {
    append_no_inverse_message(message, a, n, X[2]);
  } else {
    append_inverse_message(message, a, n, Y[2], Y[1]);
  }
}

/// The value of an entered integer, and how the message shows it.
Integer value_of(Number& number) {
  if (const auto* word = std::get_if<std::int64_t>(&number)) return Integer(static_cast<long>(*word));
  return std::move(std::get<BigNumber>(number).value);
}

Decimal shown(const Number& number) {
  if (const auto* word = std::get_if<std::int64_t>(&number)) return *word;
  return Decimal(std::string_view(std::get<BigNumber>(number).decimal));
}

/// run_steps for machine words, with the rows held in locals so that they stay in registers.
void run_steps_in_words(WordRow& X, WordRow& Y) {
  auto [x0, x1, x2] = X;
  auto [y0, y1, y2] = Y;
  while (y2 != 0 && y2 != 1) {
    std::int64_t Q = x2 / y2;
    std::int64_t T3 = x2 % y2;
    if (T3 != 0 && (T3 ^ y2) < 0) {  // the quotient was cut toward zero: move it down
      --Q;
      T3 += y2;
    }
    const std::int64_t T1 = x0 - Q * y0;
    const std::int64_t T2 = x1 - Q * y1;
    x0 = y0, x1 = y1, x2 = y2;
    y0 = T1, y1 = T2, y2 = T3;
  }
  X = {x0, x1, x2};
  Y = {y0, y1, y2};
}

}  // namespace

void Extended_Euclid(Row& X, Row& Y, Decimal a, Decimal n, std::string& message) {
  // Past machine words, the gcdext route beats the step loop at every size (bench/compute_bench).
  finish_by_gcdext(X, Y);
  append_verdict(X, Y, a, n, message);
}

void Extended_Euclid(WordRow& X, WordRow& Y, std::int64_t a, std::int64_t n, std::string& message) {
  run_steps_in_words(X, Y);
  append_verdict(X, Y, a, n, message);
}

void append_result(Number a, Number n, std::string& message) {
  const auto* word_a = std::get_if<std::int64_t>(&a);
  const auto* word_n = std::get_if<std::int64_t>(&n);
  if (word_a != nullptr && word_n != nullptr) {
    WordRow X{0, 1, *word_a};
    WordRow Y{1, 0, *word_n};
    Extended_Euclid(X, Y, *word_a, *word_n, message);
    return;
  }
  // The message repeats a and n as they were entered: converting a huge value back to decimal
  // would cost as much as the computation.
  Row X{0, 1, value_of(a)};
  Row Y{1, 0, value_of(n)};
  Extended_Euclid(X, Y, shown(a), shown(n), message);
}

}  // namespace modinv

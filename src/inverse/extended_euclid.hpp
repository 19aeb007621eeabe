// The inverse computation: the extended Euclidean algorithm on two rows, and its verdict.
#pragma once

#include "inverse/message.hpp"
#include "inverse/rows.hpp"
#include "inverse/shown_integer.hpp"
#include "number/entered_integer.hpp"

#include <cstdint>
#include <string>

namespace modinv {

/// Runs the extended Euclidean algorithm on X and Y until the remainder of Y is 0 (no inverse:
/// the gcd is the remainder of X) or 1 (the inverse is the coefficient of a in Y), leaves the
/// final rows in X and Y, and appends the one result message for a and n to `message`. a and n
/// only appear in the message, shown as the caller holds them.
void Extended_Euclid(Row& X, Row& Y, ShownInteger a, ShownInteger n, Message& message);

/// The same in machine words. X and Y must start as (0, 1, a) and (1, 0, n) with |a| and |n|
/// below word_limit.
void Extended_Euclid(WordRow& X, WordRow& Y, ShownInteger a, ShownInteger n, Message& message);

#if MODINV_HAS_DOUBLE_WORDS
/// The same in double words. X and Y must start as (0, 1, a) and (1, 0, n) with |a| and |n|
/// below double_word_limit.
void Extended_Euclid(DoubleWordRow& X, DoubleWordRow& Y, ShownInteger a, ShownInteger n,
                     Message& message);
#endif

/// Builds the starting rows (0, 1, a) and (1, 0, n) afresh, runs Extended_Euclid on them by the
/// route that suits their size, and appends the one result message to `message`. The message
/// may refer to the entered text of huge numbers, so `a` and `n` must outlive it; their text is
/// borrowed to make their values, and left as it was.
void append_result(EnteredInteger& a, EnteredInteger& n, Message& message);

}  // namespace modinv

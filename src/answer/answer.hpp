// Converting one answer line to an integer, and saying why an answer is not one.
#pragma once

#include "charset/charset.hpp"
#include "number/entered_integer.hpp"
#include "texts/texts.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

namespace modinv {

/// Converts an answer (UTF-8, without its line break) to an integer, or nullopt when it is not
/// one. Accepted: white space at either end (ASCII and Unicode White_Space), an optional ASCII
/// "+" or "-", then decimal digits of any script (general category Nd) with single underscores
/// allowed between two digits. Nothing else, and no limit on the number of digits.
std::optional<EnteredInteger> convert_answer(std::string_view answer);

/// The usual answer, an optional ASCII "+" or "-" and ASCII digits and nothing else, converted
/// into `number` (in the memory of the text it held, where that is enough) without the general
/// rules; false, leaving `number` as it was, for anything else, which convert_answer then
/// judges. Such an answer is the same bytes in every charset that keeps ASCII as itself.
bool convert_plain_answer(std::string_view answer, EnteredInteger& number);

/// The usual slips that make an answer not an integer, as texts.hpp lists them with their words.
enum class Slip {
#define MODINV_SLIP_KIND(name, text) name,
  MODINV_SLIPS(MODINV_SLIP_KIND)
#undef MODINV_SLIP_KIND
};

struct Rejection {
  Slip slip;
  /// Byte offset of the first character that makes the answer invalid; the answer's size when
  /// the answer ends before it is whole.
  std::size_t offset;
};

/// Why `answer` (UTF-8) is not an integer; only for an answer that convert_answer refuses.
Rejection explain_rejection(std::string_view answer);

/// Whether some continuation of `answer_start` (UTF-8, whole characters) could still be an
/// integer: false once the answer is known to be refused, however it goes on.
bool could_become_integer(std::string_view answer_start);

/// Whether `answer_start`, the first bytes of an answer line still being read (in `charset`,
/// possibly ending inside a character), could still become an integer: the line reader's test
/// for giving up on a line.
bool could_still_be_an_answer(Charset& charset, std::string_view answer_start);

}  // namespace modinv

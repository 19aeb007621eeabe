#include "unicode/character_classes.hpp"

#include <algorithm>
#include <iterator>
#include <span>

namespace modinv::unicode {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "character_tables.inc"

/// Whether c is in one of `ranges`, which are sorted and apart.
bool in_ranges(std::span<const CodePointRange> ranges, char32_t c) {
  const auto after =
      std::upper_bound(ranges.begin(), ranges.end(), c,
                       [](char32_t x, const CodePointRange& r) { return x < r.first; });
  return after != ranges.begin() && c <= std::prev(after)->last;
}

}  // namespace

int decimal_digit_value_past_ascii(char32_t c) {
  const auto after =
      std::upper_bound(std::begin(decimal_digit_zeros), std::end(decimal_digit_zeros), c);
  if (after == std::begin(decimal_digit_zeros)) return -1;
  const char32_t offset = c - *std::prev(after);
  return offset <= 9 ? static_cast<int>(offset) : -1;
}

bool is_white_space_past_ascii(char32_t c) { return in_ranges(white_space_ranges, c); }

bool prints_as_itself(char32_t c) { return in_ranges(prints_as_itself_ranges, c); }

bool is_combining_mark(char32_t c) { return in_ranges(combining_mark_ranges, c); }

}  // namespace modinv::unicode

// The program's Unicode tables against ICU itself, over every code point: a table made wrong, or
// from another ICU than the one the program is built with, fails here.
#include "unicode/character_classes.hpp"

#include "icu_character_classes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace modinv::unicode {
namespace {

constexpr char32_t last_code_point = 0x10FFFF;

// Both sides answer in int, so one loop can compare a digit's value and a yes-or-no property
// alike.
struct CharacterClass {
  const char* name;
  int (*from_tables)(char32_t);
  int (*from_icu)(UChar32);
  // It is -1 for the digit value, because 0 is itself the value of a digit; the yes-or-no rows use
  // 0 for false.
  int outside;  // what a character of no class gets
};

const CharacterClass classes[] = {
    {"decimal digit value", decimal_digit_value, icu_character_classes::decimal_digit_value, -1},
    {"white space", [](char32_t c) -> int { return is_white_space(c); },
     [](UChar32 c) -> int { return icu_character_classes::is_white_space(c); }, 0},
    {"prints as itself", [](char32_t c) -> int { return prints_as_itself(c); },
     [](UChar32 c) -> int { return icu_character_classes::prints_as_itself(c); }, 0},
    {"combining mark", [](char32_t c) -> int { return is_combining_mark(c); },
     [](UChar32 c) -> int { return icu_character_classes::is_combining_mark(c); }, 0},
};

TEST(CharacterClasses, AgreeWithIcuOnEveryCodePoint) {
  for (const CharacterClass& tested : classes) {
    std::string differences;
    int differing = 0;
    // Surrogates are compared too, as nothing skips them. The loop ends once c reaches 0x110000,
    // which char32_t can hold.
    for (char32_t c = 0; c <= last_code_point; ++c) {
      const int from_tables = tested.from_tables(c);
      const int from_icu = tested.from_icu(static_cast<UChar32>(c));
      // The order of the two tests matters: the count goes up only when the answers differ. With 7
      // differences, the first five are written out, the last two are only counted, and the
      // failure still reports 7.
      if (from_tables == from_icu || ++differing > 5) continue;
      char line[80];
      std::snprintf(line, sizeof line, "\n  U+%04X: %d in the tables, %d in ICU",
                    static_cast<unsigned>(c), from_tables, from_icu);
      differences += line;
    }
    EXPECT_EQ(differing, 0) << tested.name << ", first differences:" << differences;
  }
}

TEST(CharacterClasses, HoldNoValuePastTheLastCodePoint) {
  // ICU is not asked here; the expected answer is the row's own `outside`. The first value tried
  // is 0x110000, right after the last code point.
  for (const char32_t c :
       {char32_t{last_code_point + 1}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    for (const CharacterClass& tested : classes) {
      EXPECT_EQ(tested.from_tables(c), tested.outside)
          << tested.name << " of " << std::hex << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
}  // namespace modinv::unicode

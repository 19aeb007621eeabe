// make_unicode_tables OUTPUT: writes, as C++ tables, the Unicode classes modinv asks about, as the
// ICU this program is linked with has them. modinv is built with the tables instead of linking
// ICU, so that it starts without loading ICU's library and its 30 MB of data, while ICU stays
// the one source of its Unicode.
//
// Each class is a sorted list of ranges of code points, small enough to stay in a few pages;
// the decimal digits are the list of their zeros, which the check below makes sufficient.
#include "generated_file.hpp"
#include "icu_character_classes.hpp"

#include <unicode/uversion.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UChar32 last_code_point = 0x10FFFF;

struct Range {
  UChar32 first;
  UChar32 last;
};

std::vector<Range> ranges_of(bool (*in_class)(UChar32)) {
  std::vector<Range> ranges;
  for (UChar32 c = 0; c <= last_code_point; ++c) {
    if (!in_class(c)) continue;
    if (!ranges.empty() && ranges.back().last == c - 1) {
      ranges.back().last = c;
    } else {
      ranges.push_back({c, c});
    }
  }
  return ranges;
}

/// The code points of the decimal digits of value 0. Unicode keeps every script's decimal digits
/// together, 0 to 9 in a row; this checks that it holds, so that the zeros alone give any
/// digit's value.
std::vector<UChar32> decimal_digit_zeros() {
  std::vector<UChar32> zeros;
  for (UChar32 c = 0; c <= last_code_point; ++c) {
    const int value = icu_character_classes::decimal_digit_value(c);
    if (value < 0) continue;
    if (value == 0) {
      zeros.push_back(c);
    } else if (zeros.empty() || c - zeros.back() != value || value > 9) {
      char message[96];
      std::snprintf(message, sizeof message,
                    "the decimal digit U+%04X (value %d) is not in a run from 0 to 9",
                    static_cast<unsigned>(c), value);
      throw std::runtime_error(message);
    }
  }
  return zeros;
}

std::string hex(UChar32 c) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(c));
  return text;
}

/// Writes `values` (each already C++ text) as the elements of an array, a few to a line.
void write_array(std::ostream& out, const std::string& declaration,
                 const std::vector<std::string>& values, std::size_t per_line) {
  out << declaration << " = {";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << (i % per_line == 0 ? "\n    " : " ") << values[i] << ',';
  }
  out << "\n};\n";
}

void write_ranges(std::ostream& out, const char* name, const std::vector<Range>& ranges) {
  std::vector<std::string> values;
  for (const Range& range : ranges)
    values.push_back('{' + hex(range.first) + ", " + hex(range.last) + '}');
  write_array(out, std::string("constexpr CodePointRange ") + name + "[]", values, 4);
}

std::string tables() {
  std::ostringstream out;
  out << "// Made by make_unicode_tables from ICU " U_ICU_VERSION " (Unicode " U_UNICODE_VERSION
         "): change the generator, not this file.\n"
         "// clang-format off\n";
  std::vector<std::string> zeros;
  for (const UChar32 zero : decimal_digit_zeros()) zeros.push_back(hex(zero));
  write_array(out, "constexpr char32_t decimal_digit_zeros[]", zeros, 8);
  write_ranges(out, "white_space_ranges", ranges_of(icu_character_classes::is_white_space));
  write_ranges(out, "prints_as_itself_ranges", ranges_of(icu_character_classes::prints_as_itself));
  write_ranges(out, "combining_mark_ranges", ranges_of(icu_character_classes::is_combining_mark));
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  return write_generated_file(argc, argv, "make_unicode_tables", tables);
}

// Writes the tables of GB18030 (code page 54936) that modinv.exe converts with where Windows does
// not (Wine has no such code page), from ICU's converter on the machine that builds: the
// character of each two-byte code, and the runs of consecutive code points that the four-byte
// codes of the Basic Multilingual Plane stand for. Past the plane the four-byte codes follow the
// code points one by one, and need no table.
#include "generated_file.hpp"

#include <unicode/ucnv.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

/// The one code point `bytes` stand for in GB18030; 0 where they are no character.
std::uint32_t decoded(UConverter* gb18030, const char* bytes, int length) {
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(gb18030);
  ucnv_setToUCallBack(gb18030, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  UChar units[4];
  const int count = ucnv_toUChars(gb18030, units, 4, bytes, length, &status);
  if (U_FAILURE(status) || count < 1 || count > 2) return 0;
  if (count == 1) return units[0];
  return 0x10000 + ((static_cast<std::uint32_t>(units[0]) - 0xD800) << 10) +
         (static_cast<std::uint32_t>(units[1]) - 0xDC00);
}

std::string tables() {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, ConverterCloser> gb18030(ucnv_open("gb18030", &status));
  if (U_FAILURE(status)) throw std::runtime_error("ICU has no GB18030 converter");
  std::ostringstream out;
  out << "// Written by tools/unicode_tables/make_gb18030_tables from ICU " << U_ICU_VERSION
      << ". Do not edit.\n";
  // Two bytes: a lead byte 81-FE, a trail byte 40-7E or 80-FE; 0 where the code is no character.
  out << "inline constexpr char16_t gb18030_two_byte[126 * 190] = {";
  int written = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::uint32_t c = decoded(gb18030.get(), bytes, 2);
      if (c > 0xFFFF) throw std::runtime_error("a two-byte code past the BMP");
      out << (written++ % 16 == 0 ? "\n    " : " ") << "0x" << std::hex << c << std::dec << ",";
    }
  }
  out << "\n};\n";
  // Four bytes, 81 30 81 30 to 84 31 A4 39, numbered from 0 in order: the runs of codes that
  // stand for code points following one another, each as its first code's number, its first
  // code point and its length.
  out << "inline constexpr Gb18030Run gb18030_four_byte_runs[] = {\n";
  struct Run {
    std::uint32_t index, first, length;
  } run{0, 0, 0};
  const auto write_run = [&out](const Run& r) {
    if (r.length > 0)
      out << "    {" << r.index << ", 0x" << std::hex << r.first << std::dec << ", " << r.length
          << "},\n";
  };
  std::uint32_t index = 0;
  for (int b1 = 0x81; b1 <= 0x84; ++b1) {
    for (int b2 = 0x30; b2 <= 0x39; ++b2) {
      for (int b3 = 0x81; b3 <= 0xFE; ++b3) {
        for (int b4 = 0x30; b4 <= 0x39; ++b4, ++index) {
          const char bytes[] = {static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3),
                                static_cast<char>(b4)};
          const std::uint32_t c = decoded(gb18030.get(), bytes, 4);
          if (c == 0 || c > 0xFFFF) continue;
          if (run.length > 0 && index == run.index + run.length && c == run.first + run.length) {
            ++run.length;
          } else {
            write_run(run);
            run = {index, c, 1};
          }
        }
      }
    }
  }
  write_run(run);
  out << "};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  return write_generated_file(argc, argv, "make_gb18030_tables", tables);
}

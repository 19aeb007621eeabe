#include "charset/windows/gb18030.hpp"

#include "charset/utf8.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>

namespace modinv::gb18030 {
namespace {

/// A run of four-byte codes, numbered from 81 30 81 30, that stand for code points following
/// one another.
struct Gb18030Run {
  std::uint32_t index;
  char32_t first;
  std::uint32_t length;
};

#include "gb18030_tables.inc"

constexpr std::uint32_t codes_per_lead = 10 * 126 * 10;  // four-byte codes per first byte
constexpr char32_t first_past_bmp = 0x10000;
constexpr unsigned first_lead_past_bmp = 0x90;

bool in(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

/// The two-byte code's place in gb18030_two_byte.
std::size_t two_byte_slot(unsigned lead, unsigned trail) {
  return (lead - 0x81) * 190 + (trail < 0x7F ? trail - 0x40 : trail - 0x41);
}

/// Reads one character at `p`, moving past it; invalid_code_point where none begins there
/// (also one cut short by `end`).
char32_t next_character(const unsigned char*& p, const unsigned char* end) {
  const unsigned lead = *p;
  if (lead < 0x80) {
    ++p;
    return lead;
  }
  if (!in(lead, 0x81, 0xFE) || end - p < 2) return invalid_code_point;
  const unsigned second = p[1];
  if (in(second, 0x40, 0xFE) && second != 0x7F) {
    const char16_t c = gb18030_two_byte[two_byte_slot(lead, second)];
    if (c == 0) return invalid_code_point;
    p += 2;
    return c;
  }
  if (!in(second, 0x30, 0x39) || end - p < 4 || !in(p[2], 0x81, 0xFE) || !in(p[3], 0x30, 0x39))
    return invalid_code_point;
  const std::uint32_t within_lead = ((second - 0x30) * 126 + (p[2] - 0x81)) * 10 + (p[3] - 0x30);
  char32_t c = invalid_code_point;
  if (lead <= 0x84) {
    const std::uint32_t index = (lead - 0x81) * codes_per_lead + within_lead;
    const auto* const run =
        std::upper_bound(std::begin(gb18030_four_byte_runs), std::end(gb18030_four_byte_runs),
                         index, [](std::uint32_t i, const Gb18030Run& r) { return i < r.index; });
    if (run != std::begin(gb18030_four_byte_runs)) {
      const Gb18030Run& found = *std::prev(run);
      if (index - found.index < found.length) c = found.first + (index - found.index);
    }
  } else if (lead >= first_lead_past_bmp) {
    const std::uint32_t offset = (lead - first_lead_past_bmp) * codes_per_lead + within_lead;
    if (offset <= 0x10FFFF - first_past_bmp) c = first_past_bmp + offset;
  }
  if (c != invalid_code_point) p += 4;
  return c;
}

/// Every character of the Basic Multilingual Plane that has a two-byte code, with that code (lead
/// byte high); 0 for the others. Made on first use from the decoding table.
const std::array<std::uint16_t, 0x10000>& two_byte_codes() {
  static const std::unique_ptr<std::array<std::uint16_t, 0x10000>> codes = [] {
    auto made = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char16_t c = gb18030_two_byte[two_byte_slot(lead, trail)];
        if (c != 0) (*made)[c] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    }
    return made;
  }();
  return *codes;
}

/// The four-byte runs by their first code point: nearly the order of their numbers, but for the
/// characters that GB18030-2005 moved (U+E7C7 now has the code that U+1E3F had).
const std::array<Gb18030Run, std::size(gb18030_four_byte_runs)>& runs_by_code_point() {
  static const auto runs = [] {
    std::array<Gb18030Run, std::size(gb18030_four_byte_runs)> sorted;
    std::copy(std::begin(gb18030_four_byte_runs), std::end(gb18030_four_byte_runs), sorted.begin());
    std::sort(sorted.begin(), sorted.end(),
              [](const Gb18030Run& x, const Gb18030Run& y) { return x.first < y.first; });
    return sorted;
  }();
  return runs;
}

void append_four_bytes(std::string& out, unsigned lead, std::uint32_t within_lead) {
  out += static_cast<char>(lead);
  out += static_cast<char>(0x30 + within_lead / 1260);
  out += static_cast<char>(0x81 + within_lead / 10 % 126);
  out += static_cast<char>(0x30 + within_lead % 10);
}

/// Appends `c` in GB18030; false where it has no code (the surrogates).
bool append_character(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return true;
  }
  if (c >= first_past_bmp) {
    const std::uint32_t offset = c - first_past_bmp;
    append_four_bytes(out, first_lead_past_bmp + offset / codes_per_lead, offset % codes_per_lead);
    return true;
  }
  if (const std::uint16_t code = two_byte_codes()[c]; code != 0) {
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    return true;
  }
  const auto& runs = runs_by_code_point();
  const auto run = std::upper_bound(
      runs.begin(), runs.end(), c,
      [](char32_t code_point, const Gb18030Run& r) { return code_point < r.first; });
  if (run == runs.begin()) return false;
  const Gb18030Run& found = *std::prev(run);
  if (c - found.first >= found.length) return false;
  const std::uint32_t index = found.index + (c - found.first);
  append_four_bytes(out, 0x81 + index / codes_per_lead, index % codes_per_lead);
  return true;
}

}  // namespace

bool to_utf8(std::string_view bytes, std::string& utf8) {
  utf8.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    const char32_t c = next_character(p, end);
    if (c == invalid_code_point) return false;
    append_utf8(utf8, c);
  }
  return true;
}

bool from_utf8(std::string_view utf8, std::string& bytes) {
  bytes.clear();
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    const char32_t c = next_code_point(p, end);
    if (c == invalid_code_point || !append_character(bytes, c)) return false;
  }
  return true;
}

std::size_t valid_start(std::string_view bytes) {
  const auto* const start = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* p = start;
  const auto* const end = start + bytes.size();
  while (p < end && next_character(p, end) != invalid_code_point) {
  }
  return static_cast<std::size_t>(p - start);
}

}  // namespace modinv::gb18030

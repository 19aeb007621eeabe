// Filling the placeholders of a fixed text.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace modinv {

namespace fill_detail {

template <class Out>
void append_value(Out& out, std::string_view text) {
  out += text;
}

/// Anything that writes itself, such as a ShownInteger.
template <class Out, class Value>
auto append_value(Out& out, const Value& value) -> decltype(value.append_to(out)) {
  value.append_to(out);
}

}  // namespace fill_detail

/// Calls `visit(at)` with the offset of each placeholder ("%d", "%s": a '%' and the letter after
/// it) of `text`, in order: the one reading of placeholders for every text.
template <class Visit>
constexpr void for_each_placeholder(std::string_view text, Visit&& visit) {
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 2)) {
    visit(at);
  }
}

/// How many placeholders `text` has.
constexpr std::size_t placeholders_in(std::string_view text) {
  std::size_t count = 0;
  for_each_placeholder(text, [&count](std::size_t) { ++count; });
  return count;
}

/// A fixed text cut at its placeholders beforehand (a TextTable keeps its texts so), for one
/// filled in again and again: filling it searches nothing.
template <std::size_t Placeholders>
struct CutText {
  /// The text before the first placeholder, between two, and after the last.
  std::array<std::string_view, Placeholders + 1> parts;
};

/// `text`, which has `Placeholders` placeholders, cut at them.
template <std::size_t Placeholders>
constexpr CutText<Placeholders> cut_at_placeholders(std::string_view text) {
  CutText<Placeholders> cut{};
  std::size_t part = 0;
  std::size_t from = 0;
  for_each_placeholder(text, [&](std::size_t at) {
    cut.parts[part++] = text.substr(from, at - from);
    from = at + 2;
  });
  cut.parts[part] = text.substr(std::min(from, text.size()));
  return cut;
}

/// Appends `text` to `out` (a string, or anything else that takes `+=` of text) with each
/// placeholder replaced by the next of `values`, in order, in place: a call with one value too
/// many or too few does not compile.
template <class Out, class... Values>
void fill(Out& out, const CutText<sizeof...(Values)>& text, const Values&... values) {
  auto part = text.parts.begin();
  out += *part;
  const auto next = [&](const auto& value) {
    fill_detail::append_value(out, value);
    out += *++part;
  };
  (next(values), ...);
}

}  // namespace modinv

// Filling the placeholders of a fixed text.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <type_traits>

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

/// How many placeholders ("%d", "%s") `format` has.
constexpr std::size_t placeholders_in(std::string_view format) {
  std::size_t count = 0;
  for (const char c : format) count += c == '%' ? 1 : 0;
  return count;
}

/// A fixed text given as many values as it has placeholders, checked where it is filled: a call
/// with one value too many or too few does not compile.
template <class... Values>
struct FormatFor {
  consteval FormatFor(std::string_view format) : text(format) {
    if (placeholders_in(format) != sizeof...(Values)) {
      throw std::logic_error("the values do not match the placeholders");
    }
  }
  std::string_view text;
};

/// Appends `format` to `out` (a string, or anything else that takes `+=` of text) with each
/// two-character placeholder ("%d", "%s") replaced by the next of `values`, in order. Appends in
/// place, without building anything on the side.
template <class Out, class... Values>
void fill(Out& out, std::type_identity_t<FormatFor<Values...>> checked, const Values&... values) {
  std::string_view format = checked.text;
  const auto next = [&](const auto& value) {
    const std::size_t at = format.find('%');
    out += format.substr(0, at);
    fill_detail::append_value(out, value);
    format.remove_prefix(at + 2);
  };
  (next(values), ...);
  out += format;
}

/// A fixed text cut at its placeholders beforehand (a TextTable keeps its texts so), for one
/// filled in again and again: filling it searches nothing.
template <std::size_t Placeholders>
struct CutText {
  /// The text before the first placeholder, between two, and after the last.
  std::array<std::string_view, Placeholders + 1> parts;
};

/// fill() for a text cut beforehand, given as many values as it has placeholders: a call with
/// one value too many or too few does not compile.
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

// Filling the placeholders of a fixed text.
#pragma once

#include <string>
#include <string_view>

namespace modinv {

namespace fill_detail {

template <class Out>
void append_value(Out& out, std::string_view text) {
  out += text;
}

/// Anything that writes itself, such as a Decimal.
template <class Out, class Value>
auto append_value(Out& out, const Value& value) -> decltype(value.append_to(out)) {
  value.append_to(out);
}

}  // namespace fill_detail

/// Appends `format` to `out` (a string, or anything else that takes `+=` of text) with each
/// two-character placeholder ("%d", "%s") replaced by the next of `values`, in order. Appends in
/// place, without building anything on the side.
template <class Out, class... Values>
void fill(Out& out, std::string_view format, const Values&... values) {
  const auto next = [&](const auto& value) {
    const std::size_t at = format.find('%');
    out += format.substr(0, at);
    fill_detail::append_value(out, value);
    format.remove_prefix(at + 2);
  };
  (next(values), ...);
  out += format;
}

}  // namespace modinv

// Filling the placeholders of a fixed text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

/// A fixed text cut at its placeholders once, for one filled in again and again: filling it
/// searches nothing.
class CutText {
 public:
  explicit CutText(std::string_view format) {
    for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%')) {
      parts_.emplace_back(format.substr(0, at));
      format.remove_prefix(at + 2);
    }
    parts_.emplace_back(format);
  }

  /// The text before the first placeholder, between two, and after the last.
  const std::vector<std::string>& parts() const { return parts_; }

 private:
  std::vector<std::string> parts_;
};

/// fill() for a text cut beforehand, which must have as many placeholders as there are values.
template <class Out, class... Values>
void fill(Out& out, const CutText& text, const Values&... values) {
  auto part = text.parts().begin();
  out += *part;
  const auto next = [&](const auto& value) {
    fill_detail::append_value(out, value);
    out += *++part;
  };
  (next(values), ...);
}

}  // namespace modinv

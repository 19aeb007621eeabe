// A fixed text of the program filled in, in UTF-8, as the program writes it: the tests that
// check what a unit makes of a case derive the expected text from the texts, so that rewording
// one changes no test. The end-to-end cases keep the bytes the user reads.
#pragma once

#include "texts/texts.hpp"

#include <string>
#include <string_view>

namespace modinv::testing {

template <class... Values>
std::string filled(texts::Key<sizeof...(Values)> key, const Values&... values) {
  if constexpr (sizeof...(Values) == 0) {
    return std::string(texts::whole_utf8(key));
  } else {
    std::string text;
    fill(text, texts::utf8(key), values...);
    return text;
  }
}

/// A report on standard error, around the filled text.
template <class... Values>
std::string report(texts::Key<sizeof...(Values)> key, const Values&... values) {
  return filled(texts::key::report, filled(key, values...));
}

}  // namespace modinv::testing

// The conversions through iconv, and the charset of the C library's locale.
#include "charset/charset.hpp"
#include "charset/conversion.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

namespace modinv {
namespace conversion {

struct Converter {
  iconv_t handle;
};

void ConverterCloser::operator()(Converter* converter) const {
  iconv_close(converter->handle);
  delete converter;
}

ConverterHandle open(const std::string& to, const std::string& from) {
  const iconv_t handle = iconv_open(to.c_str(), from.c_str());
  if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return ConverterHandle(new Converter{handle});
}

// Some C libraries (FreeBSD's, for one) put a stand-in for a character the target charset lacks
// and count it in the result rather than fail: a text with a stand-in is not converted either.
bool convert(Converter& converter, std::string_view input, std::string& output) {
  const iconv_t handle = converter.handle;
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  output.resize(input.size() * 2 + 16);
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  std::size_t produced = 0;
  for (;;) {
    char* out = output.data() + produced;
    std::size_t out_left = output.size() - produced;
    const std::size_t result = iconv(handle, &in, &in_left, &out, &out_left);
    produced = output.size() - out_left;
    if (result != static_cast<std::size_t>(-1)) {
      if (result != 0) return false;
      break;
    }
    if (errno != E2BIG) return false;
    output.resize(output.size() * 2);
  }
  // Flushes any shift state; a charset that has none writes nothing here.
  char* out = output.data() + produced;
  std::size_t out_left = output.size() - produced;
  if (iconv(handle, nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1))
    return false;
  output.resize(output.size() - out_left);
  return true;
}

std::size_t convertible_start(Converter& converter, std::string_view input) {
  // iconv stops at the first byte it cannot take, whether invalid or a character cut short.
  const iconv_t handle = converter.handle;
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  char converted[256];
  for (;;) {
    char* out = converted;
    std::size_t out_left = sizeof converted;
    if (iconv(handle, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1) ||
        errno != E2BIG)
      break;
  }
  return static_cast<std::size_t>(in - input.data());
}

}  // namespace conversion

Charset Charset::of_locale() { return of_codeset(nl_langinfo(CODESET)); }

}  // namespace modinv

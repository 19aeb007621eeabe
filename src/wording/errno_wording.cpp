#include "wording/errno_wording.hpp"

#include "texts/fill.hpp"
#include "texts/texts.hpp"

#include <cerrno>
#include <cstring>

namespace modinv {
namespace {

/// The symbolic name of an errno value, or null.
const char* errno_name(int error_number) {
#if MODINV_HAVE_STRERRORNAME_NP
  return strerrorname_np(error_number);
#else
  // Elsewhere only glibc names errors: the names POSIX gives for what a read or a write can meet.
  // clang-format off
  switch (error_number) {
#define MODINV_ERRNO_NAME(name) \
  case name: return #name;
    MODINV_ERRNO_NAME(E2BIG) MODINV_ERRNO_NAME(EAGAIN) MODINV_ERRNO_NAME(ECONNABORTED)
    MODINV_ERRNO_NAME(EDEADLK) MODINV_ERRNO_NAME(EFAULT) MODINV_ERRNO_NAME(EHOSTUNREACH)
    MODINV_ERRNO_NAME(EINTR) MODINV_ERRNO_NAME(EMFILE) MODINV_ERRNO_NAME(ENETDOWN)
    MODINV_ERRNO_NAME(ENETUNREACH) MODINV_ERRNO_NAME(ENOBUFS) MODINV_ERRNO_NAME(ENOLCK)
    MODINV_ERRNO_NAME(ENOMEM) MODINV_ERRNO_NAME(ENOTCONN) MODINV_ERRNO_NAME(ENOTSOCK)
    MODINV_ERRNO_NAME(ENOTTY) MODINV_ERRNO_NAME(ENXIO) MODINV_ERRNO_NAME(EOVERFLOW)
    MODINV_ERRNO_NAME(EPERM) MODINV_ERRNO_NAME(EPIPE) MODINV_ERRNO_NAME(EROFS)
    MODINV_ERRNO_NAME(ESPIPE) MODINV_ERRNO_NAME(ETIMEDOUT) MODINV_ERRNO_NAME(ETXTBSY)
#ifdef ESTALE  // not in Windows' C library, nor EDQUOT below
    MODINV_ERRNO_NAME(ESTALE)
#endif
#undef MODINV_ERRNO_NAME
    default: return nullptr;
  }
  // clang-format on
#endif
}

}  // namespace

std::string errno_wording(const StreamFailure& failure, const TextTable& texts) {
  const int error_number = failure.code().value();
  if (failure.open_the_other_way) {
    return std::string(texts.whole(failure.stream == StandardStream::input
                                       ? texts::key::not_open_for_reading
                                       : texts::key::not_open_for_writing));
  }
  switch (error_number) {
    case EBADF: return std::string(texts.whole(texts::key::stream_closed));
    case EISDIR: return std::string(texts.whole(texts::key::is_a_directory));
    case ENOSPC: return std::string(texts.whole(texts::key::no_space_left));
    case EFBIG: return std::string(texts.whole(texts::key::file_too_large));
#ifdef EDQUOT
    case EDQUOT: return std::string(texts.whole(texts::key::quota_exceeded));
#endif
    case ECONNRESET: return std::string(texts.whole(texts::key::connection_reset));
    case EPIPE: return std::string(texts.whole(texts::key::reader_gone));
    case EIO: return std::string(texts.whole(texts::key::input_output_error));
    case EACCES: return std::string(texts.whole(texts::key::permission_denied));
    case EINVAL: return std::string(texts.whole(texts::key::not_readable_or_writable_so));
    default: break;
  }
  return errno_name_or_number(error_number, texts);
}

std::string errno_name_or_number(int error_number, const TextTable& texts) {
  if (const char* const name = errno_name(error_number)) return name;
  std::string number;
  fill(number, texts.cut(texts::key::errno_number), std::to_string(error_number));
  return number;
}

}  // namespace modinv

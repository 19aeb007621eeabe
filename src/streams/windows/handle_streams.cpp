#include "streams/windows/handle_streams.hpp"

#include "process/windows/console_ending.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <optional>

namespace modinv {
namespace {

/// The end of the last of `record_ends` within the first `length` bytes; 0 when none is.
std::size_t whole_records_within(std::span<const std::size_t> record_ends, std::size_t length) {
  const auto past = std::upper_bound(record_ends.begin(), record_ends.end(), length);
  return past == record_ends.begin() ? 0 : *std::prev(past);
}

/// The most bytes one WriteFile or ReadFile takes.
constexpr std::size_t largest_transfer = std::size_t{1} << 30;

}  // namespace

int errno_of_windows_error(DWORD error) {
  switch (error) {
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_NETNAME_DELETED: return ECONNRESET;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_FUNCTION: return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
  }
}

std::string with_crlf_line_ends(std::span<const std::string_view> pieces,
                                std::span<const std::size_t> record_ends,
                                std::vector<std::size_t>& moved_record_ends) {
  std::string text;
  std::size_t total = 0;
  for (const std::string_view piece : pieces) total += piece.size();
  text.reserve(total + total / 8);
  moved_record_ends.clear();
  std::size_t at = 0;  // in the text given
  auto next_end = record_ends.begin();
  for (const std::string_view piece : pieces) {
    for (const char c : piece) {
      if (c == '\n') text += '\r';
      text += c;
      ++at;
      while (next_end != record_ends.end() && *next_end == at) {
        moved_record_ends.push_back(text.size());
        ++next_end;
      }
    }
  }
  return text;
}

std::size_t HandleSource::read(char* buffer, std::size_t capacity) {
  DWORD got = 0;
  const auto asked = static_cast<DWORD>(std::min(capacity, largest_transfer));
  if (ReadFile(handle_, buffer, asked, &got, nullptr)) return got;
  const DWORD error = GetLastError();
  // The writing end of a pipe closed: the end of the input.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  throw StreamFailure(StandardStream::input, errno_of_windows_error(error));
}

HandleSink::HandleSink(HANDLE handle, StandardStream stream)
    : handle_(handle), stream_(stream), disk_file_(GetFileType(handle) == FILE_TYPE_DISK) {}

void HandleSink::write(std::span<const std::string_view> pieces,
                       std::span<const std::size_t> record_ends) {
  const std::string text = with_crlf_line_ends(pieces, record_ends, record_ends_);
  // Held off for a disk file alone: a pipe whose reader stalls would hold Ctrl-C off for good.
  std::optional<ending_signals::EndingHeldOff> held;
  if (disk_file_) held.emplace();
  LARGE_INTEGER start{};
  const bool start_known =
      disk_file_ && SetFilePointerEx(handle_, LARGE_INTEGER{}, &start, FILE_CURRENT);
  std::size_t written = 0;
  while (written < text.size()) {
    DWORD count = 0;
    const auto size = static_cast<DWORD>(std::min(text.size() - written, largest_transfer));
    if (!WriteFile(handle_, text.data() + written, size, &count, nullptr)) {
      const DWORD error = GetLastError();
      if (start_known) {
        // Takes back what of an unfinished record this write left.
        const std::size_t whole = whole_records_within(record_ends_, written);
        LARGE_INTEGER keep{};
        keep.QuadPart = start.QuadPart + static_cast<LONGLONG>(whole);
        if (whole < written && SetFilePointerEx(handle_, keep, nullptr, FILE_BEGIN))
          SetEndOfFile(handle_);
      }
      throw StreamFailure(stream_, errno_of_windows_error(error));
    }
    written += count;
  }
}

void ConsoleSink::write(std::string_view given) {
  const std::size_t end = given.size();
  std::vector<std::size_t> ends;
  const std::string text = with_crlf_line_ends(std::span(&given, 1), std::span(&end, 1), ends);
  std::string_view bytes = text;
  while (!bytes.empty()) {
    const auto size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX / 2));
    // Cut where no character is cut: at the end, or after a line break.
    std::string_view piece = bytes.substr(0, static_cast<std::size_t>(size));
    if (piece.size() < bytes.size()) {
      const std::size_t line_end = piece.rfind('\n');
      if (line_end != std::string_view::npos) piece = piece.substr(0, line_end + 1);
    }
    const auto length = static_cast<int>(piece.size());
    const int wide_length = MultiByteToWideChar(code_page_, 0, piece.data(), length, nullptr, 0);
    wide_.resize(static_cast<std::size_t>(wide_length));
    MultiByteToWideChar(code_page_, 0, piece.data(), length, wide_.data(), wide_length);
    std::size_t done = 0;
    while (done < wide_.size()) {
      DWORD count = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide_.size() - done, 1 << 15));
      if (!WriteConsoleW(console_, wide_.data() + done, chunk, &count, nullptr) || count == 0)
        throw StreamFailure(stream_, errno_of_windows_error(GetLastError()));
      done += count;
    }
    bytes.remove_prefix(piece.size());
  }
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool output_feeds_input(HANDLE input, HANDLE output) {
  if (GetFileType(input) != FILE_TYPE_DISK) return false;
  // The 128-bit file identifier where the file system has one (NTFS, ReFS, and Wine for every
  // handle), else the volume's serial number and the 64-bit file index.
  FILE_ID_INFO in_id{};
  FILE_ID_INFO out_id{};
  if (GetFileInformationByHandleEx(input, FileIdInfo, &in_id, sizeof in_id) &&
      GetFileInformationByHandleEx(output, FileIdInfo, &out_id, sizeof out_id)) {
    return in_id.VolumeSerialNumber == out_id.VolumeSerialNumber &&
           std::memcmp(&in_id.FileId, &out_id.FileId, sizeof in_id.FileId) == 0;
  }
  BY_HANDLE_FILE_INFORMATION in{};
  BY_HANDLE_FILE_INFORMATION out{};
  return GetFileInformationByHandle(input, &in) && GetFileInformationByHandle(output, &out) &&
         in.dwVolumeSerialNumber == out.dwVolumeSerialNumber &&
         in.nFileIndexHigh == out.nFileIndexHigh && in.nFileIndexLow == out.nFileIndexLow;
}

}  // namespace modinv

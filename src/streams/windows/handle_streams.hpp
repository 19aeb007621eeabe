// Raw bytes in and out of the standard handles of a Windows process: files and pipes as bytes,
// the console as UTF-16. Every line break leaves as CRLF, the platform's line end.
#pragma once

#include "streams/stream_interfaces.hpp"

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modinv {

/// The errno value that stands for the Windows error `error`, so that the reports word it from
/// the table they word errno with: those a read or write of a standard stream meets, EIO for
/// any other.
int errno_of_windows_error(DWORD error);

/// `text` with each LF as CRLF; `record_ends` (offsets in `text`) moved along with it.
std::string with_crlf_line_ends(std::span<const std::string_view> pieces,
                                std::span<const std::size_t> record_ends,
                                std::vector<std::size_t>& moved_record_ends);

class HandleSource final : public ByteSource {
 public:
  explicit HandleSource(HANDLE handle) : handle_(handle) {}
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  HANDLE handle_;
};

/// Writes bytes to a file or a pipe, a text of records in one write. A write that fails in a disk
/// file leaves nothing of itself past its last whole record (cut short by a full disk, it would
/// otherwise leave half a number that looks whole), and Ctrl-C waits until the text is written
/// there.
class HandleSink final : public ByteSink {
 public:
  HandleSink(HANDLE handle, StandardStream stream);
  void write(std::string_view bytes) override {
    const std::size_t end = bytes.size();
    write(std::span(&bytes, 1), std::span(&end, 1));
  }
  void write(std::span<const std::string_view> pieces,
             std::span<const std::size_t> record_ends) override;

 private:
  HANDLE handle_;
  StandardStream stream_;
  bool disk_file_;
  std::vector<std::size_t> record_ends_;  // of the text being written, its line ends CRLF
};

/// Writes to the console: the bytes it is given, in the code page `code_page`, go out as UTF-16,
/// so that the Chinese shows whatever the console's own code page.
class ConsoleSink final : public ByteSink {
 public:
  ConsoleSink(HANDLE console, StandardStream stream, unsigned code_page)
      : console_(console), stream_(stream), code_page_(code_page) {}
  void write(std::string_view bytes) override;

 private:
  HANDLE console_;
  StandardStream stream_;
  unsigned code_page_;
  std::wstring wide_;
};

/// Whether the handle is a console.
bool is_console(HANDLE handle);

/// Whether what is written to `output` would come back through `input`: both open on one disk
/// file (one volume, one file index), whose input not yet read the writes would overwrite or be
/// read after.
bool output_feeds_input(HANDLE input, HANDLE output);

}  // namespace modinv

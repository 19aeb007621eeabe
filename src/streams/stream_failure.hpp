// How a read or write of a standard stream fails.
#pragma once

#include <cstdint>
#include <system_error>

namespace modinv {

enum class StandardStream { input, output, error };

/// A read or write of a standard stream that failed. The byte streams throw it; only the reports
/// put it into words.
struct StreamFailure : std::system_error {
  StreamFailure(StandardStream failed, int error_number, bool other_way = false)
      : std::system_error(error_number, std::generic_category()),
        stream(failed),
        open_the_other_way(other_way) {}
  StandardStream stream;
  /// EBADF from a descriptor that is open, but only for writing where it is read or the other
  /// way round (`modinv 0>file`), rather than closed.
  bool open_the_other_way;
  /// Where a failed write to a regular file left the beginning of a record it could neither
  /// finish nor take back, as bytes past it in the file were not its own (`1<>file` over a longer
  /// file, or another writer's): the record's offset in the file; -1 when it left none.
  std::int64_t unfinished_record_at = -1;
};

}  // namespace modinv

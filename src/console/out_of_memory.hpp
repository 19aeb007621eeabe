// Running out of memory ends the program like any other failure, never by an abort.
#pragma once

#include "console/byte_streams.hpp"

#include <cstddef>
#include <cstdlib>
#include <string>

namespace modinv {

/// Where GMP's memory comes from underneath: the C library, unless a test says otherwise.
struct Allocator {
  void* (*allocate)(std::size_t) = std::malloc;
  void* (*reallocate)(void*, std::size_t) = std::realloc;
};

/// From now on, when an allocation fails (in GMP or through operator new), the program writes
/// out what `output` holds, puts the terminal back, writes `report` (already in the console's
/// charset) to standard error and ends with status 1. None of that allocates. GMP's small
/// blocks are also kept for reuse (small_blocks.hpp). To be called before GMP allocates anything:
/// GMP frees a block only through the functions that made it.
void end_on_out_of_memory(const BufferedOutput& output, std::string report,
                          Allocator underneath = {});

}  // namespace modinv

// GMP's memory functions and operator new's handler: running out of memory ends the program
// like any other failure, never by an abort.
#pragma once

#include "streams/stream_interfaces.hpp"

#include <cstddef>
#include <cstdlib>
#include <string>

namespace modinv {

/// Where GMP's memory comes from underneath: the C library, unless a test says otherwise.
struct Allocator {
  void* (*allocate)(std::size_t) = std::malloc;
  void* (*reallocate)(void*, std::size_t) = std::realloc;
};

/// From now on, when an allocation fails (in GMP or through operator new), the program puts the
/// terminal back, writes the out-of-memory report in UTF-8 to standard error and ends with the
/// status of Ending::surroundings_failed. None of that allocates, and neither does this call, so
/// that it can come before anything else: GMP frees a block only through the functions that made
/// it, and an allocation that fails before this would abort.
void end_on_out_of_memory(Allocator underneath = {});

/// Ends the program that way at once: for allocators of other libraries that let the program
/// decide what a failed allocation does.
[[noreturn]] void end_for_want_of_memory();

/// Hands what a huge query freed back to the system, where GMP was given a block of huge_size
/// or more since the last call: the C library keeps freed memory for reuse, and a long session
/// would keep the peak of its largest query.
void give_back_after_huge_query();

/// From now on, that ending first runs `step`, which must not allocate (it puts the terminal
/// back). One step; a later call replaces it.
void when_out_of_memory_first(void (*step)());

/// From now on, that ending first writes out what `output` holds, and writes `report` (already in
/// the console's charset) instead of the UTF-8 report.
void when_out_of_memory_write(const BufferedOutput& output, std::string report);

}  // namespace modinv

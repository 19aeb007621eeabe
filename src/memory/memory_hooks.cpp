#include "memory/memory_hooks.hpp"

#include "process/ending.hpp"
#include "texts/fill.hpp"
#include "texts/texts.hpp"

#include <gmp.h>
#if MODINV_HAVE_MALLOC_TRIM
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <string_view>

namespace modinv {
namespace {

const BufferedOutput* pending_output = nullptr;
std::string* out_of_memory_report = nullptr;
Allocator allocator;
// Runs once memory has run out, after the pending output and before the report: the step that
// ends the program by a signal is another, as what the two write below the line differs.
void (*step_before_report)() = nullptr;
bool huge_block_taken = false;

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // In pieces that every C library's write() takes (Windows' counts in an unsigned int).
    const auto count = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1U << 30));
    const auto written = ::write(fd, bytes.data(), count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

/// Standard error as fill() writes to it: each piece goes out as it comes, so that a text is
/// filled in without a string of its own.
struct StandardErrorPieces {
  StandardErrorPieces& operator+=(std::string_view piece) {
    write_all(STDERR_FILENO, piece);
    return *this;
  }
};

}  // namespace

void end_for_want_of_memory() {
  if (pending_output != nullptr) write_all(STDOUT_FILENO, pending_output->pending());
  if (step_before_report != nullptr) step_before_report();
  if (out_of_memory_report != nullptr) {
    write_all(STDERR_FILENO, *out_of_memory_report);
  } else {
    StandardErrorPieces standard_error;
    fill(standard_error, texts::utf8(texts::key::report),
         texts::whole_utf8(texts::key::out_of_memory));
  }
  _exit(exit_status(Ending::surroundings_failed));
}

namespace {

void* allocate(std::size_t size) {
  if (size >= huge_size) huge_block_taken = true;
  void* const block = allocator.allocate(size);
  if (block == nullptr) end_for_want_of_memory();
  return block;
}

void* reallocate(void* block, std::size_t, std::size_t size) {
  if (size >= huge_size) huge_block_taken = true;
  void* const moved = allocator.reallocate(block, size);
  if (moved == nullptr) end_for_want_of_memory();
  return moved;
}

void release(void* block, std::size_t) { std::free(block); }

}  // namespace

void end_on_out_of_memory(Allocator underneath) {
  allocator = underneath;
  mp_set_memory_functions(allocate, reallocate, release);
  std::set_new_handler(end_for_want_of_memory);
}

void give_back_after_huge_query() {
  if (!huge_block_taken) return;
  huge_block_taken = false;
#if MODINV_HAVE_MALLOC_TRIM
  malloc_trim(0);
#endif
}

void when_out_of_memory_first(void (*step)()) { step_before_report = step; }

void when_out_of_memory_write(const BufferedOutput& output, std::string report) {
  // Kept for the whole run: by the time it is needed, nothing may be allocated.
  out_of_memory_report = new std::string(std::move(report));
  pending_output = &output;
}

}  // namespace modinv

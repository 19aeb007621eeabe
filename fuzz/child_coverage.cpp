// Built without coverage of its own (see CMakeLists.txt): the compiler's coverage pass declares
// the counters' bounds in every file it instruments, and would rename its own declaration to
// keep clear of the one here, leaving the program's counters unregistered with libFuzzer.
#include "child_coverage.hpp"

#include "fuzz_check.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <span>

// The counters' bounds, which the linker gives the section the compiler puts them in; none in
// the replay build, which has no coverage.
extern "C" {
extern std::uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern std::uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
}

namespace modinv::fuzz {
namespace {

std::span<std::uint8_t> own_counters() {
  if (__start___sancov_cntrs == nullptr) return {};
  return {__start___sancov_cntrs, __stop___sancov_cntrs};
}

/// Where a child leaves its counters: mapped once, shared with every child forked after.
std::span<std::uint8_t> shared_counters() {
  static const std::span<std::uint8_t> shared = [] {
    const std::size_t size = own_counters().size();
    if (size == 0) return std::span<std::uint8_t>{};
    void* const mapped =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    FUZZ_CHECK(mapped != MAP_FAILED);
    return std::span<std::uint8_t>(static_cast<std::uint8_t*>(mapped), size);
  }();
  return shared;
}

}  // namespace

void prepare_child_coverage() { std::ranges::fill(shared_counters(), 0); }

void leave_child_coverage() { std::ranges::copy(own_counters(), shared_counters().begin()); }

void take_child_coverage() {
  const std::span<std::uint8_t> own = own_counters();
  const std::span<std::uint8_t> child = shared_counters();
  for (std::size_t i = 0; i < own.size(); ++i) {
    own[i] = static_cast<std::uint8_t>(std::min(255, own[i] + child[i]));
  }
}

}  // namespace modinv::fuzz

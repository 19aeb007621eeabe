#include "inverse/roomy_stack.hpp"

#include <fcntl.h>
#include <gmp.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <exception>
#include <new>
#include <string_view>

namespace modinv {
namespace {

// How deep the rows and the message of a pair go, measured with GMP 6.2.1 on x86-64 (64-bit
// limbs): a thread's stack was filled with a pattern beforehand, and the deepest byte changed
// while the numbers' values, the first division, mpz_gcdext, the divisions and products that
// rebuild the rows and the decimal text of the results were made, for pairs of 39 to 10^7
// digits in six shapes (random, one number half as long, one of two digits, 10^k + 1 and 10^k,
// consecutive Fibonacci numbers). Deepest over the shapes, the thread's own 4.5 KiB included:
//   limbs     3     52    151    517  1,558  4,029  8,057  48,394  519,052
//   KiB     12.8  15.3   21.0   51.0   84.2  134.1  134.1    93.1     80.4
// GMP takes a temporary of less than 0x7f00 bytes from the stack and a larger one from the heap.
// Up to about 4,000 limbs, where temporaries as large as the numbers stop fitting there, the
// depth grows with the numbers' size; past it, it stays near 100 KiB, each halving of the
// recursion adding a frame of some hundred bytes. The need allowed is at least 3 times what was
// measured at every size (3.1 times at 956 limbs, the closest), for other processors' thresholds
// and other builds of GMP: 64 KiB for our own frames and the thread's, 16 bytes per byte of the
// numbers up to 512 KiB (reached at 4,096 limbs) for the temporaries, and 8 KiB per bit of the
// number of limbs for the recursion. That is 80 KiB at 39 digits, 210 KiB at 10,000, 704 KiB
// at 10^6 and 736 KiB at 10^7: far less than the usual 8 MiB limit leaves.
constexpr std::size_t own_frames = std::size_t{64} << 10;
constexpr std::size_t temporaries_per_byte = 16;
constexpr std::size_t temporaries_most = std::size_t{512} << 10;
constexpr std::size_t recursion_per_bit = std::size_t{8} << 10;

// Linux keeps this many pages unmapped between a stack and the mapping below it (its
// stack_guard_gap), and grows the stack no closer.
constexpr std::size_t guard_gap_pages = 256;

std::size_t page_size() {
  static const long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

/// Calls `line` with each line of the file at `path` (each cut to its first 255 bytes), read
/// without allocating; false when the file cannot be read.
template <class Line>
bool for_each_line(const char* path, Line&& line) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[512];
  char text[256];
  std::size_t length = 0;
  bool read_whole = false;
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      read_whole = got == 0;
      break;
    }
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] == '\n') {
        line(std::string_view(text, length));
        length = 0;
      } else if (length < sizeof text) {
        text[length++] = buffer[i];
      }
    }
  }
  close(fd);
  if (length > 0) line(std::string_view(text, length));
  return read_whole;
}

/// The address at the start of `text` in hexadecimal, and what follows it.
std::uintptr_t hexadecimal(std::string_view& text) {
  std::uintptr_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return error == std::errc() ? value : 0;
}

/// The program's own stack, as the system maps it and its limits let it grow.
struct MainStack {
  bool found = false;              // in /proc/self/maps, and with it the two below
  std::uintptr_t top = 0;          // its end, the environment and the arguments below it
  std::uintptr_t lowest = 0;       // how far down it may grow
  std::size_t room = 0;            // where it was not found: how deep it may go below the caller
  std::uintptr_t mapped_from = 0;  // how far down it is known to be mapped
};

/// Finds the program's stack in /proc/self/maps, as holding `address`; false where there is no
/// such file or `address` is on another stack.
bool find_main_stack(std::uintptr_t address, MainStack& stack) {
  bool found = false;
  std::uintptr_t previous_end = 0;
  const bool read = for_each_line("/proc/self/maps", [&](std::string_view line) {
    if (found) return;
    std::string_view rest = line;
    const std::uintptr_t from = hexadecimal(rest);
    if (rest.empty() || rest.front() != '-') return;
    rest.remove_prefix(1);
    const std::uintptr_t to = hexadecimal(rest);
    if (from <= address && address < to && line.ends_with(" [stack]")) {
      found = true;
      stack.top = to;
      stack.mapped_from = from;
      stack.lowest = previous_end == 0 ? 0 : previous_end + guard_gap_pages * page_size();
    } else {
      previous_end = to;
    }
  });
  if (!read || !found) return false;
  // The system refuses to grow the stack past its limit, counted from the top.
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < stack.top) {
    stack.lowest = std::max(stack.lowest, stack.top - static_cast<std::uintptr_t>(limit.rlim_cur));
  }
  return true;
}

/// Where the stack cannot be found (no /proc): how deep it may go below the caller, reckoning
/// that what lies above takes at most a quarter of its limit (Linux gives the environment and
/// the arguments a quarter of it, or 128 KiB; our own frames take some KiB).
std::size_t room_within_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur / 4, SIZE_MAX));
}

/// Whether the address-space limit leaves `bytes` more to be mapped: tried with a mapping that
/// holds no memory, given back at once.
bool address_space_takes(std::size_t bytes) {
  void* const trial = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (trial == MAP_FAILED) return false;
  munmap(trial, bytes);
  return true;
}

/// Moves the stack pointer `bytes` further down and writes there: the system extends the
/// stack's mapping down to it. The pages passed over take no memory until the computation writes
/// to them.
[[gnu::noinline, gnu::no_sanitize_address]] void reach_down(std::size_t bytes) {
  *static_cast<volatile char*>(__builtin_alloca(bytes)) = 0;
}

struct Job {
  const std::function<void()>& work;
  std::exception_ptr failure;
};

void* run_job(void* argument) {
  auto& job = *static_cast<Job*>(argument);
  try {
    job.work();
  } catch (...) {
    job.failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

std::size_t stack_need(std::size_t limbs) {
  const std::size_t bytes = std::min(limbs * sizeof(mp_limb_t), temporaries_most);
  return own_frames + std::min(temporaries_per_byte * bytes, temporaries_most) +
         recursion_per_bit * static_cast<std::size_t>(std::bit_width(limbs));
}

bool stack_has_room_for(std::size_t depth) {
  // Found once: the program's limits and the stack's top do not change while it runs.
  static MainStack stack;
  static bool looked = false;
  // The frame itself, on the stack whatever the compiler does with locals (a sanitizer may keep
  // them elsewhere).
  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::size_t page = page_size();
  if (!looked) {
    looked = true;
    stack.found = find_main_stack(caller, stack);
    if (!stack.found) {
      stack.room = room_within_limit();
      stack.mapped_from = caller & ~(page - 1);
    }
  }
  // Reaching down to a page boundary may take a page more.
  if (stack.found) {
    if (caller <= stack.lowest || caller >= stack.top) return false;  // another thread's stack
    if (caller - stack.lowest < depth + 2 * page) return false;
  } else if (stack.room < depth + 2 * page) {
    return false;
  }
  const std::uintptr_t deepest = (caller - depth - page) & ~(page - 1);
  if (deepest >= stack.mapped_from) return true;
  // Were it left to grow as the computation goes, the stack could meet the address-space limit
  // halfway, and the program die of a signal rather than say it ran out of memory.
  if (!address_space_takes(stack.mapped_from - deepest + page)) return false;
  // From a frame below this one, a little deeper than `deepest`: the page more allowed for.
  reach_down(caller - deepest);
  stack.mapped_from = deepest;
  return true;
}

void run_with_stack_of(std::size_t depth, const std::function<void()>& work) {
  const std::size_t page = page_size();
  std::size_t size = (depth + page - 1) / page * page;
  const long least = sysconf(_SC_THREAD_STACK_MIN);
  if (least > 0) size = std::max(size, static_cast<std::size_t>(least));
  Job job{work, nullptr};
  pthread_t thread;
  for (;;) {
    pthread_attr_t attributes;
    int failed = pthread_attr_init(&attributes);
    if (failed == 0) {
      failed = pthread_attr_setstacksize(&attributes, size);
      if (failed == 0) failed = pthread_create(&thread, &attributes, run_job, &job);
      pthread_attr_destroy(&attributes);
    }
    if (failed == 0) break;
    // The caller's own stack is too small: running there would end in a signal. A stack that
    // cannot be had is memory that cannot be had.
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace modinv

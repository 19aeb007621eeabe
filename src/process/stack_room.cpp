#include "process/stack_room.hpp"

#include "process/out_of_memory.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace modinv {
namespace {

// Linux lets the arguments and the environment, which lie above main() on its stack, take a
// quarter of the stack's limit, and at least 128 KiB whatever the limit; the start-up code's
// frames and the random offset of the stack's top take a few KiB more.
constexpr std::size_t least_for_arguments = std::size_t{128} << 10;
constexpr std::size_t start_up_frames = std::size_t{64} << 10;

// Whether the calling thread's stack was allocated whole, as a thread's is: nothing to map.
thread_local bool stack_allocated_whole = false;

std::size_t page_size() {
  static const long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

/// How deep the main thread's stack may go below main(), reckoned from its limit alone.
std::size_t main_stack_room() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  const auto bytes = static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur, SIZE_MAX));
  const std::size_t above = std::max(bytes / 4, least_for_arguments) + start_up_frames;
  return bytes > above ? bytes - above : 0;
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
/// stack's mapping down to it. The pages passed over take no memory until they are written.
[[gnu::noinline, gnu::no_sanitize_address]] void reach_down(std::size_t bytes) {
  *static_cast<volatile char*>(__builtin_alloca(bytes)) = 0;
}

struct Job {
  const std::function<void()>& session;
  sigset_t signals;  // the caller's mask, for the session
  std::exception_ptr failure;
};

void* run_job(void* argument) {
  auto& job = *static_cast<Job*>(argument);
  stack_allocated_whole = true;
  pthread_sigmask(SIG_SETMASK, &job.signals, nullptr);
  try {
    job.session();
  } catch (...) {
    job.failure = std::current_exception();
  }
  return nullptr;
}

/// A thread's stack, mapped here rather than by pthread_create(), which would give the same
/// error for a mapping that fails as for a thread the system will not make: the first is memory
/// running out, the second not. Below it, a page that faults where the stack would overflow.
class ThreadStack {
 public:
  explicit ThreadStack(std::size_t size) : size_(size + page_size()) {}
  ~ThreadStack() {
    if (base_ != nullptr) munmap(base_, size_);
  }
  ThreadStack(const ThreadStack&) = delete;
  ThreadStack& operator=(const ThreadStack&) = delete;

  /// Maps the stack; false where the memory cannot be had.
  bool map() {
    void* const mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapped == MAP_FAILED) return false;
    base_ = static_cast<char*>(mapped);
    mprotect(base_, page_size(), PROT_NONE);
    return true;
  }
  /// Sets `attributes` to run a thread on this stack, once mapped.
  int give_to(pthread_attr_t& attributes) const {
    return pthread_attr_setstack(&attributes, base_ + page_size(), size_ - page_size());
  }

 private:
  std::size_t size_;
  char* base_ = nullptr;
};

void run_on_thread(std::size_t depth, const std::function<void()>& session) {
  const std::size_t page = page_size();
  // The C library keeps the thread's own data at the top of a stack it is given: room for
  // that too.
  std::size_t size = (depth + page - 1) / page * page;
  const long least = sysconf(_SC_THREAD_STACK_MIN);
  if (least > 0) size += (static_cast<std::size_t>(least) + page - 1) / page * page;
  // Created with every signal held off, which the thread takes back first thing: this thread
  // keeps them held off, so that none is taken here, where nothing is done about it.
  sigset_t all;
  sigfillset(&all);
  Job job{session, {}, nullptr};
  pthread_sigmask(SIG_BLOCK, &all, &job.signals);
  ThreadStack stack(size);
  while (!stack.map()) {
    pthread_sigmask(SIG_SETMASK, &job.signals, nullptr);
    out_of_memory();
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
  }
  pthread_t thread;
  pthread_attr_t attributes;
  int failed = pthread_attr_init(&attributes);
  if (failed == 0) {
    failed = stack.give_to(attributes);
    if (failed == 0) failed = pthread_create(&thread, &attributes, run_job, &job);
    pthread_attr_destroy(&attributes);
  }
  if (failed != 0) {
    pthread_sigmask(SIG_SETMASK, &job.signals, nullptr);
    throw NoThreadForSession(failed);
  }
  pthread_join(thread, nullptr);
  pthread_sigmask(SIG_SETMASK, &job.signals, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace

void run_with_stack_room(std::size_t depth, const std::function<void()>& session) {
  if (main_stack_room() >= depth) {
    session();
  } else {
    run_on_thread(depth, session);
  }
}

void map_stack_below(std::size_t depth) {
  if (stack_allocated_whole) return;
  // How far down the stack is known to be mapped: below the first caller, nothing is known.
  static std::uintptr_t mapped_from = 0;
  const std::size_t page = page_size();
  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (mapped_from == 0) mapped_from = caller & ~(page - 1);
  // Reaching down to a page boundary may take a page more.
  const std::uintptr_t deepest = (caller - depth - page) & ~(page - 1);
  if (deepest >= mapped_from) return;
  while (!address_space_takes(mapped_from - deepest + page)) out_of_memory();
  reach_down(caller - deepest);
  mapped_from = deepest;
}

}  // namespace modinv

// Running out of memory that does not come from operator new.
#pragma once

#include <new>

namespace modinv {

/// Does what operator new does when memory runs out: calls the program's new handler, which may
/// make room (and then the caller tries again) or end the program with a report; without one,
/// throws std::bad_alloc.
inline void out_of_memory() {
  const std::new_handler handler = std::get_new_handler();
  if (handler == nullptr) throw std::bad_alloc();
  handler();
}

}  // namespace modinv

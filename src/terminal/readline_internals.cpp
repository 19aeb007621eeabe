#include "terminal/readline_internals.hpp"

#include "memory/memory_hooks.hpp"

#include <cstddef>
#include <cstdlib>

// readline's redisplay keeps, counted in rows from the start of the prompt, the row it left the
// cursor on and the line's last row. It moves below the whole line only from its own signal
// handlers, which this program does not use (terminal_guard.hpp ends and stops it), and says
// nowhere in its public interface how far down that is.
extern "C" int _rl_last_v_pos;
extern "C" int _rl_vis_botlin;

// readline allocates through xmalloc and xrealloc and, when an allocation fails, ends the program
// with an English line and status 2, with no hook to do otherwise. These take their place:
// readline calls them through the dynamic linker's table, and being defined in the file that
// every editor links, they are always linked in, so that running out of memory while a line is
// edited ends as it does anywhere else.
extern "C" void* xmalloc(std::size_t size) {
  void* const block = std::malloc(size);
  if (block == nullptr && size != 0) modinv::end_for_want_of_memory();
  return block;
}

extern "C" void* xrealloc(void* block, std::size_t size) {
  void* const moved = block == nullptr ? std::malloc(size) : std::realloc(block, size);
  if (moved == nullptr && size != 0) modinv::end_for_want_of_memory();
  return moved;
}

namespace modinv::readline_internals {

int rows_below_cursor() {
  return _rl_vis_botlin > _rl_last_v_pos ? _rl_vis_botlin - _rl_last_v_pos : 0;
}

}  // namespace modinv::readline_internals

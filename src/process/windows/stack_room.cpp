// On Windows the main thread's stack is reserved whole when the program starts, at the size the
// linker wrote into the executable (CMakeLists.txt gives it the deepest a session goes), and
// committed page by page as it is used: there is no limit to meet at run time, and nothing to map
// ahead.
#include "process/stack_room.hpp"

namespace modinv {

void run_with_stack_room(std::size_t, const std::function<void()>& session) { session(); }

void map_stack_below(std::size_t) {}

}  // namespace modinv

// On Windows a terminal is the console: a standard handle the console's own functions take.
#include "console/terminals.hpp"

#include <windows.h>

#include <cstdint>

namespace modinv {
namespace {

bool is_console(DWORD standard_handle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standard_handle), &mode) != 0;
}

}  // namespace

Terminals detect_terminals() {
  return {is_console(STD_INPUT_HANDLE), is_console(STD_OUTPUT_HANDLE),
          is_console(STD_ERROR_HANDLE)};
}

std::size_t terminal_line_limit() {
  // The console's line mode hands a line on in as many reads as it takes, whatever its length.
  return SIZE_MAX;
}

}  // namespace modinv

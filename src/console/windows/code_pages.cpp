#include "console/windows/code_pages.hpp"

#include <windows.h>

namespace modinv {

unsigned bytes_code_page(const Terminals& terminals) {
  if (terminals.input && terminals.output) return CP_UTF8;
  const UINT console = terminals.input ? GetConsoleOutputCP() : GetConsoleCP();
  return console != 0 ? console : GetACP();
}

}  // namespace modinv

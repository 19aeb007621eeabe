// A second terminal emulator for the end-to-end tests: pyte, which like xterm, the Linux console
// and PuTTY cuts its rows to a new width instead of laying them out again as tmux does, driven
// through pyte_terminal.py. It answers the request for the cursor's position, or stays silent
// as a serial console does.
#pragma once

#include "e2e/tmux_screen.hpp"

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace modinv::testing {

class PyteScreen {
 public:
  /// Whether Python's pyte is installed (for /usr/bin/python3).
  static bool available();

  /// Runs `command` (through sh; $MODINV names the program) in a window of `columns` × `rows`
  /// cells, with only the variables of `environment`; `answers`: whether the terminal says where
  /// its cursor is when asked.
  PyteScreen(const std::vector<std::string>& environment, const std::string& command, int columns,
             int rows, bool answers);
  ~PyteScreen();
  PyteScreen(const PyteScreen&) = delete;
  PyteScreen& operator=(const PyteScreen&) = delete;

  /// Types bytes as they stand.
  void type(const std::string& text);
  /// Gives the window a new width; the program is told at once.
  void resize(int columns);
  /// Waits until the program has asked where the cursor is since the last resize and drawn
  /// after that; false if that does not happen within seconds.
  bool wait_for_redraw();
  Screen screen();
  /// Waits until the screen is `expected`, up to a few seconds; the screen as it is then.
  Screen wait_for(const Screen& expected);

 private:
  std::string ask(const std::string& request);

  pid_t driver_ = -1;
  std::FILE* to_driver_ = nullptr;
  std::FILE* from_driver_ = nullptr;
};

}  // namespace modinv::testing

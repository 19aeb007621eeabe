// The ending on Windows: Ctrl-C, Ctrl-Break, and the console window closed, logged off or shut
// down, each a console control event that Windows hands to a thread of its own. The handler takes
// the same step a signal takes on POSIX systems, once any text being written is written whole,
// and then ends the process as Windows ends a program interrupted by Ctrl-C.
#include "process/ending_signals.hpp"
#include "process/windows/console_ending.hpp"

#include <windows.h>

#include <atomic>

namespace modinv::ending_signals {
namespace {

// Runs in the console's handler thread, before the process exits with Ctrl-C's status.
ending_signals::Step step_before_ending = nullptr;
SRWLOCK writes = SRWLOCK_INIT;
std::atomic<bool> ending{false};

/// The status a program interrupted at the console ends with (cmd shows it as -1073741510).
constexpr UINT control_c_exit = 0xC000013AU;

BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
  }
  ending = true;
  // Waits for the write in progress; none starts after this.
  AcquireSRWLockExclusive(&writes);
  if (step_before_ending != nullptr) step_before_ending(static_cast<int>(event));
  ExitProcess(control_c_exit);
}

}  // namespace

void run_before_ending(Step step) { step_before_ending = step; }

EndingHeldOff::EndingHeldOff() {
  AcquireSRWLockShared(&writes);
  if (ending) {
    // The handler waits for this write to end, and then the process: nothing more is written.
    ReleaseSRWLockShared(&writes);
    Sleep(INFINITE);
  }
}

EndingHeldOff::~EndingHeldOff() { ReleaseSRWLockShared(&writes); }

void end_on_console_events() { SetConsoleCtrlHandler(on_console_event, TRUE); }

}  // namespace modinv::ending_signals

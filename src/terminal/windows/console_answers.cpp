#include "terminal/windows/console_answers.hpp"

#include "process/ending_signals.hpp"
#include "streams/stream_failure.hpp"
#include "streams/windows/handle_streams.hpp"

#include <algorithm>
#include <climits>

namespace modinv {
namespace {

/// The console and its modes as found, put back when the session ends, also by Ctrl-C.
HANDLE found_console = nullptr;
DWORD found_mode = 0;

/// Ends the row the console's cursor stands on, where something stands on it (the half-typed
/// answer's echo, a prompt), so that what is written after the program starts a row of its own,
/// as it does after Ctrl-C on POSIX systems. The console's own screen, whatever the standard
/// handles are.
void end_the_console_row() {
  const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return;
  CONSOLE_SCREEN_BUFFER_INFO shown;
  if (GetConsoleScreenBufferInfo(screen, &shown) && shown.dwCursorPosition.X != 0) {
    DWORD written = 0;
    WriteConsoleW(screen, L"\r\n", 2, &written, nullptr);
  }
  CloseHandle(screen);
}

/// Ctrl-C's step: the console's modes as found, the row of the half-typed answer ended, and what
/// was typed ahead and not read discarded, so that it never reaches the program that reads the
/// console next.
void put_back_console(int) {
  if (found_console == nullptr) return;
  SetConsoleMode(found_console, found_mode);
  end_the_console_row();
  FlushConsoleInputBuffer(found_console);
}

/// What the console's line mode needs: the line echoed, edited and handed on whole, and Ctrl-C
/// as an event rather than a key.
constexpr DWORD line_mode = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;

/// Ctrl-Z, which ends the input where it starts a line, as in every console program.
constexpr wchar_t end_of_input = L'\x1A';

}  // namespace

ConsoleAnswers::ConsoleAnswers(HANDLE console, PromptStream& prompts, Charset& charset)
    : console_(console), prompts_(prompts), charset_(charset) {
  if (GetConsoleMode(console_, &found_mode)) {
    found_console = console_;
    ending_signals::run_before_ending(put_back_console);
    // Window and mouse events have no place in a line.
    SetConsoleMode(console_, (found_mode & ~(ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT |
                                             ENABLE_VIRTUAL_TERMINAL_INPUT)) |
                                 line_mode);
  }
}

ConsoleAnswers::~ConsoleAnswers() {
  if (found_console != nullptr) SetConsoleMode(found_console, found_mode);
  found_console = nullptr;
}

Reply::Kind ConsoleAnswers::read_line() {
  typed_.clear();
  wchar_t block[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadConsoleW(console_, block, static_cast<DWORD>(std::size(block)), &got, nullptr)) {
      const DWORD error = GetLastError();
      // A read that Ctrl-C broke off: the handler is ending the program meanwhile.
      if (error == ERROR_OPERATION_ABORTED) continue;
      throw StreamFailure(StandardStream::input, errno_of_windows_error(error));
    }
    if (got == 0) return typed_.empty() ? Reply::Kind::ended : Reply::Kind::hung_up;
    typed_.append(block, got);
    if (typed_.back() == L'\n') break;
  }
  typed_.pop_back();
  if (!typed_.empty() && typed_.back() == L'\r') typed_.pop_back();
  return typed_.size() == 1 && typed_.front() == end_of_input ? Reply::Kind::ended
                                                              : Reply::Kind::line;
}

Reply ConsoleAnswers::ask(Awaited, std::string_view prompt) {
  prompts_.write(prompt);
  if (const Reply::Kind kind = read_line(); kind != Reply::Kind::line) return {kind};
  // By way of UTF-8, which holds whatever was typed: a character that the charset lacks stays
  // UTF-8, which no charset of ours reads as an integer, and is refused rather than taken as
  // the charset's stand-in.
  utf8_.clear();
  if (!typed_.empty()) {
    const auto length = static_cast<int>(std::min<std::size_t>(typed_.size(), INT_MAX));
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, typed_.data(), length, nullptr, 0, nullptr, nullptr);
    utf8_.resize(static_cast<std::size_t>(std::max(size, 0)));
    WideCharToMultiByte(CP_UTF8, 0, typed_.data(), length, utf8_.data(), size, nullptr, nullptr);
  }
  line_ = charset_.encode(utf8_, scratch_);
  ++line_number_;
  return Reply::answered(line_, line_number_);
}

void ConsoleAnswers::forget_answer() {
  line_ = {};
  if (is_huge_memory(utf8_.capacity())) utf8_ = std::string();
  if (is_huge_memory(scratch_.capacity())) scratch_ = std::string();
  if (is_huge_memory(typed_.capacity())) typed_ = std::wstring();
}

}  // namespace modinv

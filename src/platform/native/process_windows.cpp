#include <windows.h>
// shellapi.h needs the declarations of windows.h first.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/native/process.h"
#include "platform/native/windows_support.h"

namespace vellicor {
namespace {

// The first stop request; set by the console's control handler, which runs
// on a thread of its own, and read by the run at its check points.
std::atomic<int> stop_request{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The exit code of a console program that Ctrl+C ended.
constexpr UINT kControlCExit = 0xC000013A;

// How long the handler of a closing console keeps the process alive for the
// run to clean up; Windows ends the process itself a few seconds after the
// handler was called, and sooner when the run is done (EndAsStopped).
constexpr DWORD kCloseGraceMilliseconds = 4000;

// The console's output code page before this process made it UTF-8; 0 when
// there is no console or it was not changed.
UINT earlier_output_code_page = 0;

int RequestOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return SIGINT;
    case CTRL_BREAK_EVENT:
      return SIGBREAK;
    default:  // the console closes, the user logs off, the system shuts down
      return SIGTERM;
  }
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const int earlier = stop_request.exchange(RequestOf(event));
  const bool closing = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
  if (!closing) {
    // The first request stops the run; a second one goes on to the default
    // handler, which ends the process at once.
    return earlier == 0 ? TRUE : FALSE;
  }
  // Returning would end the process now; the run is given the time Windows
  // allows to stop and clean up.
  Sleep(kCloseGraceMilliseconds);
  return TRUE;
}

void RestoreConsoleOutputCodePage() {
  if (earlier_output_code_page != 0) SetConsoleOutputCP(earlier_output_code_page);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) {
    // A lone surrogate, which a Windows file name may hold, leaves its
    // argument invalid UTF-8, which the program refuses with a message.
    AppendUtf8FromWide(args.emplace_back(), wide[i], true);
  }
  LocalFree(wide);
  return args;
}

void UseBinaryStandardStreams() {
  // Text mode would turn every LF written into CR LF (a CR LF into CR CR LF)
  // and end standard input at the first byte 0x1A.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Messages are UTF-8; a console shows them as such in its UTF-8 code page,
  // which is given back when the program ends, since the console outlives it.
  const UINT earlier = GetConsoleOutputCP();
  if (earlier != 0 && earlier != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    earlier_output_code_page = earlier;
    std::atexit(RestoreConsoleOutputCodePage);
  }
}

std::string WriteFailureReason(int code) {
  // The C library turns the system's "the pipe is being closed" (or, under
  // Wine, "no process is on the other end of the pipe") into EINVAL; it keeps
  // the system's code beside errno.
  if (code == EINVAL && (_doserrno == ERROR_NO_DATA || _doserrno == ERROR_BROKEN_PIPE ||
                         _doserrno == ERROR_PIPE_NOT_CONNECTED)) {
    code = EPIPE;
  }
  return std::generic_category().message(code);
}

bool StandardErrorIsTerminal() {
  // A console, not merely a character device: _isatty is also true for NUL.
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void ForwardStopRequests() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

const std::atomic<int>& StopRequest() {
  return stop_request;
}

void EndAsStopped(int request) {
  std::fflush(nullptr);
  RestoreConsoleOutputCodePage();
  ExitProcess(request == SIGINT || request == SIGBREAK ? kControlCExit : 128 + request);
}

}  // namespace vellicor

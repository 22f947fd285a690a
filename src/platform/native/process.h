#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace vellicor {

// What a command-line program takes from the process it runs in, for each
// system: its arguments, its standard streams and the requests to stop.

// The arguments after the program name, as UTF-8. On Windows they are read
// from the wide command line, so a name in any script arrives whole, not
// squeezed into the ANSI code page; a character that UTF-8 cannot carry (a
// lone surrogate) leaves its argument invalid UTF-8, for the caller to refuse.
// On POSIX systems they are the bytes of `argv`.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Makes the standard streams carry bytes unchanged (on Windows: no CR LF
// translation, no end of input at byte 0x1A) and a console show UTF-8
// messages as such. Call once, before the streams are used.
void UseBinaryStandardStreams();

// The reason a write to a standard stream failed, from the errno value it
// left (not 0). On Windows a pipe whose reader has gone leaves EINVAL, which
// names no reason; it is told as a broken pipe, as on POSIX systems.
std::string WriteFailureReason(int code);

// Whether standard error is a terminal (a console window on Windows), which
// a progress bar needs.
bool StandardErrorIsTerminal();

// Makes the requests to stop this process set StopRequest() instead of
// ending it: SIGINT and SIGTERM; on Windows Ctrl+C (as SIGINT), Ctrl+Break
// (SIGBREAK) and closing the console, logging off or shutting down
// (SIGTERM). A second Ctrl+C or SIGINT ends the process at once.
void ForwardStopRequests();

// The number of the first stop request, 0 while none has come.
const std::atomic<int>& StopRequest();

// Ends the process as the stop request `request` would have ended it
// without ForwardStopRequests, so that the caller sees it was stopped: by
// the signal on POSIX systems, with the exit code of a console program
// ended by Ctrl+C on Windows.
[[noreturn]] void EndAsStopped(int request);

}  // namespace vellicor

#include <unistd.h>

#include <csignal>
#include <system_error>

#include "platform/native/process.h"

namespace vellicor {
namespace {

// The signal that asked the process to stop; set by the handler, read by the
// run at its check points. A signal handler can reach nothing else, so this
// one value lives for the whole process.
std::atomic<int> stop_request{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The first SIGINT or SIGTERM asks the run to stop, which then ends as after
// Stop: the file being converted is not written, kept-aside copies and
// temporary files are removed. A second one ends the process at once.
extern "C" void AskToStop(int signal_number) {
  if (stop_request.exchange(signal_number) != 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardStreams() {}

std::string WriteFailureReason(int code) {
  return std::generic_category().message(code);
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

void ForwardStopRequests() {
  std::signal(SIGINT, AskToStop);
  std::signal(SIGTERM, AskToStop);
#ifdef SIGPIPE
  // Standard output into a pipe that nobody reads any more then fails as a
  // write like any other (EPIPE): the run says so, cleans up and exits with
  // status 1, instead of being killed half-way with temporary files left.
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  // Past the file size limit a write then fails with EFBIG, which is reported
  // and cleaned up like a full disk, instead of killing the process with a
  // partial temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

const std::atomic<int>& StopRequest() {
  return stop_request;
}

void EndAsStopped(int request) {
  std::signal(request, SIG_DFL);
  std::raise(request);
  _exit(128 + request);  // the signal's default action was to go on
}

}  // namespace vellicor

#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/native/memory_tuning.h"

namespace {

// The signal that asked the converter to stop; set by the handler, read by
// the run at its check points. A signal handler can reach nothing else.
std::atomic<int> interrupt_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The first SIGINT or SIGTERM asks the run to stop, which then ends as after
// Stop: the file being converted is not written, kept-aside copies and
// temporary files are removed. A second one ends the process at once.
extern "C" void AskToStop(int signal_number) {
  if (interrupt_signal.exchange(signal_number) != 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
}

void HandleSignals() {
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

}  // namespace

int main(int argc, char** argv) {
  vellicor::KeepFreedMemoryForReuse();
  HandleSignals();
  // Only the streams are used, so they need not keep in step with C stdio;
  // unsynchronised they read and write large texts much faster.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  vellicor::cli::Environment environment = vellicor::cli::ProcessEnvironment();
  environment.interrupt = &interrupt_signal;
  const int status = vellicor::cli::Run(args, std::cin, std::cout, std::cerr, environment);
  if (const int signal_number = interrupt_signal.load()) {
    // Cleaned up: now end as the signal would have, so the caller sees it.
    std::cout.flush();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
  return status;
}

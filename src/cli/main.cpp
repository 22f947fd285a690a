#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/native/memory_tuning.h"
#include "platform/native/process.h"
#include "text/text_encoding.h"

namespace {

// Every name and text the converter handles is UTF-8; an argument that is
// not (a file name in another encoding, or on Windows a name that UTF-8
// cannot carry) is refused with a message before anything is read.
bool RefuseInvalidArguments(const std::vector<std::string>& args) {
  bool refused = false;
  for (const std::string& arg : args) {
    if (vellicor::IsValidUtf8(arg)) continue;
    std::cerr << "vellicor-convert: \"" << vellicor::RepairUtf8(arg)
              << "\": not valid UTF-8; file names and texts must be valid UTF-8\n";
    refused = true;
  }
  return refused;
}

}  // namespace

int main(int argc, char** argv) {
  vellicor::KeepFreedMemoryForReuse();
  vellicor::ForwardStopRequests();
  vellicor::UseBinaryStandardStreams();
  // Only the streams are used, so they need not keep in step with C stdio;
  // unsynchronised they read and write large texts much faster.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args = vellicor::CommandLineArguments(argc, argv);
  if (RefuseInvalidArguments(args)) return 1;
  int status = 1;
  try {
    vellicor::cli::Environment environment = vellicor::cli::ProcessEnvironment();
    environment.interrupt = &vellicor::StopRequest();
    status = vellicor::cli::Run(args, std::cin, std::cout, std::cerr, environment);
  } catch (const std::exception& error) {
    // Whatever the run did not foresee (a name the file system cannot take,
    // say) ends it with a message, never with an abort.
    std::cout.flush();
    std::cerr << "vellicor-convert: " << error.what() << '\n';
    return 1;
  }
  // A run that ended as stopped ends as the request would have; one that
  // took the request as its end (--watch) exits with its own status.
  if (const int request = vellicor::StopRequest().load();
      request != 0 && status == vellicor::cli::InterruptedStatus(request)) {
    // Cleaned up: now end as the request would have, so the caller sees it.
    std::cout.flush();
    std::cerr.flush();
    vellicor::EndAsStopped(request);
  }
  return status;
}

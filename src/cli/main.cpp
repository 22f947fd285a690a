#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/native/memory_tuning.h"

int main(int argc, char** argv) {
  vellicor::KeepFreedMemoryForReuse();
  // Only the streams are used, so they need not keep in step with C stdio;
  // unsynchronised they read and write large texts much faster.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return vellicor::cli::Run(args, std::cin, std::cout, std::cerr);
}

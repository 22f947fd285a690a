#pragma once

#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vellicor::cli {

// What the converter takes from the process it runs in.
struct Environment {
  // The data folder, where Templates/default.html is looked for, and the
  // folder of the program's settings file (see ProgramLayout); empty for none.
  std::filesystem::path data_directory;
  std::filesystem::path settings_directory;
  // Whether standard error is a terminal, which a progress bar needs.
  bool stderr_is_terminal = false;
  // Set (to the signal's number) when the process is asked to stop, by
  // SIGINT or SIGTERM; the run then stops at its next check point and
  // cleans up as after Stop. Null when nothing can ask.
  const std::atomic<int>* interrupt = nullptr;
};

// The exit status of a run that a signal stopped: 128 + its number, as
// shells report it.
inline int InterruptedStatus(int signal_number) {
  return 128 + signal_number;
}

// The environment of this process: its data and settings folders, and whether
// file descriptor 2 is a terminal.
Environment ProcessEnvironment();

// Runs the command-line converter with `args` (without the program name)
// and returns its exit status: 0 success, 1 a file failed or standard output
// could not be written, 2 a usage error, 128 + N when signal N stopped it.
// Converted text and --help go to `out`, messages and the progress bar to
// `err`; standard input is `in`.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const Environment& environment);

// Run in ProcessEnvironment(), for main(): `err` must be the process's
// standard error.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace vellicor::cli

#pragma once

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
};

// The environment of this process: its data and settings folders, and whether
// file descriptor 2 is a terminal.
Environment ProcessEnvironment();

// Runs the command-line converter with `args` (without the program name)
// and returns its exit status: 0 success, 1 a file failed, 2 a usage error.
// Converted text and --help go to `out`, messages and the progress bar to
// `err`; standard input is `in`.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const Environment& environment);

// Run in ProcessEnvironment(), for main(): `err` must be the process's
// standard error.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace vellicor::cli

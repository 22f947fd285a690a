#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vellicor::cli {

// Runs the command-line converter with `args` (without the program name) and
// returns its exit status: 0 success, 1 a file failed, 2 a usage error.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vellicor::cli

/*
 * Finds the folder of the running executable through the /proc/self/exe link, and the user's
 * settings folder from XDG_CONFIG_HOME or else HOME/.config; both give an empty path when their
 * source is missing or not absolute.
 */
#include <cstdlib>
#include <system_error>

#include "platform/native/program_layout.h"

namespace vellicor {
namespace fs = std::filesystem;
namespace {

// An environment variable that names an absolute path, else empty.
fs::path AbsolutePathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

}  // namespace

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

const char kUserConfigDirectoryShown[] = "~/.config/Vellicor/Vellicor/";

fs::path UserConfigDirectory() {
  fs::path base = AbsolutePathFromEnvironment("XDG_CONFIG_HOME");
  if (base.empty()) {
    const fs::path home = AbsolutePathFromEnvironment("HOME");
    // With XDG_CONFIG_HOME=/x the result is /x/Vellicor/Vellicor; with only HOME=/h it is
    // /h/.config/Vellicor/Vellicor.
    if (home.empty()) return {};
    base = home / ".config";
  }
  return base / "Vellicor" / "Vellicor";
}

}  // namespace vellicor

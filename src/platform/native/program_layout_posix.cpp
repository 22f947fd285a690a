#include <cstdlib>
#include <system_error>

#include "platform/native/program_layout.h"

namespace vellicor {
namespace fs = std::filesystem;
namespace {

// The entries the build and the installation place in the data folder.
constexpr const char* kDataEntries[] = {"Templates", "Languages", "tips.tps"};

bool HoldsData(const fs::path& folder) {
  std::error_code error;
  for (const char* entry : kDataEntries) {
    if (fs::exists(folder / entry, error)) return true;
  }
  return false;
}

// An environment variable that names an absolute path, else empty.
fs::path AbsolutePathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

}  // namespace

ProgramLayout FindProgramLayout(const fs::path& program_directory,
                                const fs::path& config_directory) {
  ProgramLayout layout{program_directory, program_directory, false};
  if (program_directory.empty() || HoldsData(program_directory)) return layout;
  const fs::path shared = (program_directory / kInstalledDataFolder).lexically_normal();
  std::error_code error;
  if (fs::is_directory(shared, error)) {
    layout.data_directory = shared;
    layout.settings_directory = config_directory;
    layout.installed = true;
  }
  return layout;
}

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

fs::path UserConfigDirectory() {
  fs::path base = AbsolutePathFromEnvironment("XDG_CONFIG_HOME");
  if (base.empty()) {
    const fs::path home = AbsolutePathFromEnvironment("HOME");
    if (home.empty()) return {};
    base = home / ".config";
  }
  return base / "Vellicor" / "Vellicor";
}

ProgramLayout CurrentProgramLayout() {
  return FindProgramLayout(ExecutableDirectory(), UserConfigDirectory());
}

}  // namespace vellicor

/*
 * Chooses where the running program reads data and keeps settings: its own folder when any data
 * entry lies beside it, otherwise an existing share folder under the install prefix, with settings
 * in the user's configuration folder.
 */
#include "platform/native/program_layout.h"

#include <system_error>

namespace vellicor {
namespace fs = std::filesystem;
namespace {

// The entries the build and the installation place in the data folder.
constexpr const char* kDataEntries[] = {"Templates", "Languages", "tips.tps"};

bool HoldsData(const fs::path& folder) {
  std::error_code error;
  for (const char* entry : kDataEntries) {
    // One entry found is enough; an error counts as absent.
    if (fs::exists(folder / entry, error)) return true;
  }
  return false;
}

}  // namespace

ProgramLayout FindProgramLayout(const fs::path& program_directory,
                                const fs::path& config_directory) {
  ProgramLayout layout{program_directory, program_directory, false};
  // An empty program folder returns empty folders, not installed.
  if (program_directory.empty() || HoldsData(program_directory)) return layout;
  // For example /usr/bin gives /usr/share/vellicor.
  const fs::path shared = (program_directory / kInstalledDataFolder).lexically_normal();
  std::error_code error;
  if (fs::is_directory(shared, error)) {
    layout.data_directory = shared;
    layout.settings_directory = config_directory;
    layout.installed = true;
  }
  return layout;
}

ProgramLayout CurrentProgramLayout() {
  return FindProgramLayout(ExecutableDirectory(), UserConfigDirectory());
}

}  // namespace vellicor

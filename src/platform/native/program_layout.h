#pragma once

#include <filesystem>

namespace vellicor {

// Where a program of Vellicor finds its data files (Templates/, Languages/,
// tips.tps, the help page) and which folder's settings file it uses.
struct ProgramLayout {
  std::filesystem::path data_directory;
  // The folder whose settings file comes first: the executable's own folder
  // for a program run where it was built or unpacked, the user's
  // configuration folder for an installed one.
  std::filesystem::path settings_directory;
  bool installed = false;
};

// The data folder of an installed program relative to its executable's
// folder (bin/ and share/vellicor/ under one prefix).
inline constexpr char kInstalledDataFolder[] = "../share/vellicor";

// Decides the layout for an executable in `program_directory`: when any data
// file lies beside it (a build tree, a portable folder), data and settings
// are found there; otherwise, when ../share/vellicor exists, the program is
// installed: data come from there and the settings file lives in
// `config_directory`, since the program folder belongs to the system.
// Without either, the executable's folder is used and simply holds nothing.
ProgramLayout FindProgramLayout(const std::filesystem::path& program_directory,
                                const std::filesystem::path& config_directory);

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableDirectory();

// The user's configuration folder for Vellicor ($XDG_CONFIG_HOME, or
// ~/.config, followed by Vellicor/Vellicor: the folder the desktop toolkit
// names for this organisation and application; on Windows
// %APPDATA%\Vellicor\Vellicor); empty without a home folder.
std::filesystem::path UserConfigDirectory();

// That folder as a user would write it, for help texts: on POSIX systems
// "~/.config/Vellicor/Vellicor/", on Windows "%APPDATA%\Vellicor\Vellicor\".
extern const char kUserConfigDirectoryShown[];

// The layout of this process: FindProgramLayout for the running executable
// and the user's configuration folder.
ProgramLayout CurrentProgramLayout();

}  // namespace vellicor

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/settings.h"
#include "text/expected.h"

namespace vellicor {

// The settings file's name, in the program folder or the user's
// configuration folder.
inline constexpr char kSettingsFileName[] = "tarnwick.ini";

// A settings file holds a few kilobytes (at most 99 replacements and a few
// paths). A larger file is not ours; it is refused instead of being loaded
// whole.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

// Where the settings are read from and written to.
struct SettingsFileLocation {
  std::filesystem::path read;   // the file to read; empty when there is none yet
  std::filesystem::path write;  // where SaveSettingsFile writes
};

// The settings file beside the executable (in `program_dir`), or in
// `config_dir` (the user's configuration folder) when the program folder is
// not writable. Reading takes the file at the writing place when it exists and
// otherwise the one at the other place, so settings saved once are always the
// ones read back.
SettingsFileLocation LocateSettingsFile(const std::filesystem::path& program_dir,
                                        const std::filesystem::path& config_dir);

// LocateSettingsFile with the program folder's writability already known.
SettingsFileLocation ChooseSettingsFile(const std::filesystem::path& program_dir,
                                        const std::filesystem::path& config_dir,
                                        bool program_dir_writable);

// Whether a file can be created in `folder` (found by creating and removing a
// probe file, which also answers for permissions that the mode bits do not
// show).
bool IsWritableFolder(const std::filesystem::path& folder);

// Reads `file` into `settings`, key by key; keys the file lacks keep or reset
// their fields as each key's rule says. Fails (NotFound, Unreadable, or
// Invalid for a file over kMaxSettingsFileBytes) without changing `settings`.
// The caller then applies what concerns the window: the flavour selector from
// XHTML, and the font name, height, colour, style and character set.
Expected<Done> LoadSettingsFile(const std::filesystem::path& file, Settings& settings);

// Applies the text of a settings file (its bytes, decoded as DecodeLineFile
// does) to `settings`, as LoadSettingsFile does with a file's contents.
void LoadSettingsText(std::string_view bytes, Settings& settings);

// The text SaveSettingsFile writes: the fixed sequence of lines, each ended by
// CR LF, in UTF-8. `active_tab` is the tab shown at the moment of writing and
// becomes the Mode line. A value is written up to its first CR, LF or zero
// byte, so no value can break its line or forge another key.
std::string SettingsFileText(const Settings& settings, int active_tab);

// Writes SettingsFileText to `file` atomically (see WriteFileAtomically: a
// temporary file in the same folder, then a rename), creating the folder when
// it is missing. On failure the earlier file stays as it was and the result
// names the reason.
Expected<Done> SaveSettingsFile(const std::filesystem::path& file, const Settings& settings,
                                int active_tab);

}  // namespace vellicor

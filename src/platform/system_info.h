#pragma once

#include <QString>
#include <string>

namespace vellicor {

// The system's locale name, such as "de_DE"; the language scan maps it to a
// language id.
QString SystemLocaleName();

// Whether Num Lock is on. Read from the X11 keyboard state where the program
// runs on X11; false everywhere else.
bool NumLockIsOn();

// The user's documents folder (the home folder when there is none) with a
// trailing separator.
std::string DocumentsFolder();

// The folder of the data files (templates, languages, tips, help page):
// beside the executable, or ../share/vellicor for an installed program (see
// ProgramLayout), with a trailing separator.
std::string DataDirectory();

// The folder whose settings file comes first: the executable's folder, or
// the user's configuration folder for an installed program; with a trailing
// separator.
std::string SettingsFolder();

// The per-user configuration folder (used when the program folder cannot take
// the settings file), with a trailing separator.
std::string UserConfigFolder();

}  // namespace vellicor

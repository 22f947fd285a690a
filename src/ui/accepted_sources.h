#pragma once

#include <QString>

namespace vellicor {

// True for the sources the program takes from the command line, drops and
// folder scans: an extension of ".txt" or ".rtf" in any letter case. Whether
// the path is a file is for the caller to check.
bool IsAcceptedSource(const QString& path);

// True when the extension of `path`, in any letter case, is ".txt".
bool IsTxtSource(const QString& path);

}  // namespace vellicor

#pragma once

#include <QString>

namespace vellicor {

// True for the sources the program takes from the command line, drops and
// folder scans: an extension of ".txt" or ".rtf" in any letter case. Whether
// the path is a file is for the caller to check.
bool IsAcceptedSource(const QString& path);

// True when `path` may be taken as a source at all: nothing is there yet
// (it is reported when the conversion finds it missing) or a regular file.
// Folders, pipes, devices and sockets are refused, since reading a pipe
// would wait for a writer that never comes.
bool IsRegularOrMissing(const QString& path);

// Both of the above: a source the program takes from the command line, a
// drop or a file dialog.
bool IsUsableSource(const QString& path);

// True when the extension of `path`, in any letter case, is ".txt".
bool IsTxtSource(const QString& path);

}  // namespace vellicor

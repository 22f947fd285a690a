#pragma once

#include <QString>

namespace vellicor {

// True when `path` may be taken as a source at all: nothing is there yet
// (it is reported when the conversion finds it missing) or a regular file.
// Folders, pipes, devices and sockets are refused, since reading a pipe
// would wait for a writer that never comes.
bool IsRegularOrMissing(const QString& path);

// A source the program takes from the command line, a drop or a file
// dialog: an extension of ".txt" or ".rtf" in any letter case, and regular
// or missing.
bool IsUsableSource(const QString& path);

}  // namespace vellicor

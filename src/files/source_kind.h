#pragma once

#include <string_view>

namespace vellicor {

// True for the sources the program takes from the command line, drops and
// folder scans: an extension of ".txt" or ".rtf" in any ASCII letter case.
// The extension is that of the whole path (from its last "."), so a name
// without a dot in a folder called "notes.txt" is no source. Whether the
// path is a file is for the caller to check.
bool IsAcceptedSourceName(std::string_view path);

// True when the extension of `path`, in any ASCII letter case, is ".txt";
// the files list counts these apart from ".rtf" sources.
bool IsTxtSourceName(std::string_view path);

}  // namespace vellicor

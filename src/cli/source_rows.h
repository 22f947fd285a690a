#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "text/expected.h"

namespace vellicor::cli {

// Reads the text file at `path` as a source is read (the whole file deciding
// its encoding, `legacy_charset` tried for text that is no UTF-8) block by
// block, and calls `visit` with each of its lines, without line end, in
// order; a line end at the very end starts no new line. Only one line is
// held at a time. True when every line was visited, false when `visit`
// asked to stop (returned false); fails when the file cannot be read.
Expected<bool> ForEachSourceLine(const std::filesystem::path& path, std::string_view legacy_charset,
                                 const std::function<bool(std::string_view)>& visit);

}  // namespace vellicor::cli

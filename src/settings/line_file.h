#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "text/expected.h"
#include "text/paths.h"

namespace vellicor {

// Turns the bytes of a line-oriented file (the settings file, a template) into
// UTF-8 text with CR LF after every line, the last one included. A UTF-8 BOM
// is dropped; the bytes are taken as UTF-8 when they are valid UTF-8 and as
// Windows-1252 otherwise; a zero byte ends the text. CR LF, a lone CR and a
// lone LF all end a line, so files from Windows, Linux and old Macs read alike.
std::string DecodeLineFile(std::string_view bytes);

// Reads `file` and decodes it with DecodeLineFile. Fails with NotFound when
// there is no such file, Unreadable when it is a folder or cannot be read, and
// Invalid when it holds more than `max_bytes` bytes (the file is then not read
// to its end, so a huge file costs no memory); see ReadFileBytes.
Expected<std::string> ReadLineFile(const std::filesystem::path& file, std::uintmax_t max_bytes);

}  // namespace vellicor

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "text/expected.h"
#include "text/text_encoding.h"

namespace vellicor {

// Language and tips files hold a few kilobytes of text. A file beyond this
// size is refused as unreadable instead of being pulled into memory whole: a
// mistaken pick (a disk image renamed to .lng) must not exhaust memory.
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// The bytes of a language or tips file. NotFound when there is no such file,
// Unreadable when it is no regular file, cannot be read or is larger than
// kMaxDataFileBytes.
Expected<std::string> ReadDataFile(const std::filesystem::path& path);

// Decodes text of the Windows ANSI code page `code_page` (1250..1258, 874,
// 932, 936, 949, 950) to UTF-8. Unknown code pages decode as Windows-1252; a
// byte sequence the code page does not define becomes U+FFFD.
std::string DecodeAnsiText(std::string_view bytes, int code_page);

}  // namespace vellicor

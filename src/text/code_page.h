#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vellicor {

// The Unicode character of Windows-1252 byte `byte`. The five bytes that
// Windows-1252 leaves undefined map to the C1 control of the same value, as
// Windows itself decodes them.
char32_t Windows1252ToUnicode(std::uint8_t byte);

// The Windows-1252 byte of `code_point`, or nothing when the code page lacks it.
std::optional<std::uint8_t> UnicodeToWindows1252(char32_t code_point);

// Appends the UTF-8 bytes of `code_point`; nothing for surrogates or values
// beyond U+10FFFF.
void AppendUtf8(std::string& out, char32_t code_point);

// "The character of code N" as UTF-8: N from 1 to 255 is the Windows-1252
// character N, N from 256 up a Unicode code point. Empty for 0 and for code
// points that cannot be written.
std::string CharacterOfCode(std::uint32_t code);

// The code under which a character is stored (in replacement entries): its
// Windows-1252 byte when the code page has it, otherwise its code point.
std::uint32_t CodeOfCharacter(char32_t code_point);

}  // namespace vellicor

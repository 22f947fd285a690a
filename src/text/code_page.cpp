/*
 * Maps Windows-1252 bytes to Unicode code points and back, and writes code points as UTF-8, so
 * that stored character codes become text and text becomes codes again. Both directions share one
 * 32-entry table for bytes 0x80..0x9F, and every other byte up to 0xFF stands for itself.
 * CharacterOfCode and CodeOfCharacter build on these: codes 1..255 are code-page bytes, and larger
 * codes are code points.
 */
#include "text/code_page.h"

#include <array>

namespace vellicor {
namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t Windows1252ToUnicode(std::uint8_t byte) {
  // byte - 0x80 indexes 0..31, so 0x85 reads entry 5.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<std::uint8_t> UnicodeToWindows1252(char32_t code_point) {
  // Code points 0x80..0x9F are left out here because those bytes carry the table's characters, so
  // the loop below decides for them.
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
    return static_cast<std::uint8_t>(code_point);
  }
  // This is a linear search over 32 entries, and the first match gives byte 0x80 + i.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code_point) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // In the two-byte form, U+00E9 gives 0xC0|0x03 = 0xC3 and 0x80|0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Surrogates append nothing. Values above U+10FFFF match no branch and also append nothing.
    if (cp >= 0xD800 && cp <= 0xDFFF) return;
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string CharacterOfCode(std::uint32_t code) {
  std::string out;
  if (code == 0) return out;
  // Code 233 decodes to U+00E9, which is written as C3 A9.
  if (code <= 0xFF) {
    AppendUtf8(out, Windows1252ToUnicode(static_cast<std::uint8_t>(code)));
  } else {
    AppendUtf8(out, static_cast<char32_t>(code));
  }
  return out;
}

std::uint32_t CodeOfCharacter(char32_t code_point) {
  // A table character stores as its byte 0x80 + i, so CharacterOfCode of the result gives the same
  // character back.
  if (auto byte = UnicodeToWindows1252(code_point)) return *byte;
  return code_point;
}

}  // namespace vellicor

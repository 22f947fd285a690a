/*
 * Maps Windows error codes onto std::error_code and converts UTF-16 text to UTF-8 by hand.
 * AppendUtf8FromWide walks the UTF-16 units and joins each valid surrogate pair into one code
 * point. It passes every code point to AppendUtf8Bytes, which writes one to four bytes.
 * Utf8FromWide calls it with lone surrogates replaced by U+FFFD.
 */
#include "platform/native/windows_support.h"

#include <windows.h>

namespace vellicor {
namespace {

// The Windows error codes with their text from the system.
class WindowsCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }

  std::string message(int code) const override {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When the call fails, length is 0 and message stays empty, which leads to the numbered text
    // below.
    std::wstring message = length != 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
      message.pop_back();
    }
    if (message.empty()) return "Windows error " + std::to_string(code);
    return Utf8FromWide(message);
  }
};

const WindowsCategory& TheWindowsCategory() {
  static const WindowsCategory category;
  return category;
}

}  // namespace

std::error_code WindowsError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return std::make_error_code(std::errc::not_enough_memory);
    default:
      return {static_cast<int>(code), TheWindowsCategory()};
  }
}

std::error_code LastWindowsError() {
  return WindowsError(GetLastError());
}

void AppendUtf8Bytes(std::string& out, char32_t cp) {
  // The ranges set the UTF-8 length: below 0x80 one byte, below 0x800 two, below 0x10000 three,
  // else four. For example, U+00E9 becomes 0xC3 0xA9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // The largest value AppendUtf8FromWide produces, 0x10FFFF, gives F4 8F BF BF.
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf8FromWide(std::string& out, std::wstring_view wide, bool mark_lone_surrogates) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char32_t unit = static_cast<char16_t>(wide[i]);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size()) {
      const char32_t low = static_cast<char16_t>(wide[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // A high surrogate D800..DBFF followed by a low one DC00..DFFF forms one code point: D83D
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8Bytes(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // Three kinds of unit get here: a high surrogate at the end, a high surrogate not followed by
    // a low one, and any low surrogate alone. Unmarked, each becomes U+FFFD (EF BF BD).
    const bool lone = unit >= 0xD800 && unit <= 0xDFFF;
    AppendUtf8Bytes(out, lone && !mark_lone_surrogates ? 0xFFFD : unit);
  }
}

std::string Utf8FromWide(std::wstring_view wide) {
  std::string utf8;
  AppendUtf8FromWide(utf8, wide);
  return utf8;
}

}  // namespace vellicor

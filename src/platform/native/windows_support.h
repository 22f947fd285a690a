#pragma once

#include <string>
#include <string_view>
#include <system_error>

// Windows only: the system's error codes and UTF-16 text for the other
// adapters of this folder.

namespace vellicor {

// The error of a failed Windows call (its GetLastError() value). The codes
// that have a portable meaning (a file that exists, a full disk, a missing
// folder, no permission) become that std::errc, so callers compare and show
// them as on any system; the others keep their Windows code and text.
std::error_code WindowsError(unsigned long code);

// The error of the Windows call that just failed.
std::error_code LastWindowsError();

// Appends the UTF-8 bytes of `code_point` (which may be a surrogate).
void AppendUtf8Bytes(std::string& out, char32_t code_point);

// Appends `wide` as UTF-8. A lone surrogate has no UTF-8 form: it becomes
// U+FFFD, or with `mark_lone_surrogates` the three bytes of its value, which
// are not valid UTF-8 either, so that the caller can refuse the text.
void AppendUtf8FromWide(std::string& out, std::wstring_view wide,
                        bool mark_lone_surrogates = false);

std::string Utf8FromWide(std::wstring_view wide);

}  // namespace vellicor

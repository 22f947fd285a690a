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

// UTF-16 from well-formed UTF-8 and back; the callers have checked the UTF-8.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace vellicor

#include <windows.h>

#include <string>

#include "platform/native/program_layout.h"

namespace vellicor {
namespace fs = std::filesystem;

fs::path ExecutableDirectory() {
  // The buffer grows until the whole name fits (a name in the \\?\ form may
  // be much longer than MAX_PATH).
  std::wstring name(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name).parent_path();
    }
    if (name.size() >= 32768) return {};
    name.resize(name.size() * 2);
  }
}

const char kUserConfigDirectoryShown[] = "%APPDATA%\\Vellicor\\Vellicor\\";

fs::path UserConfigDirectory() {
  // The roaming application data folder, as the desktop program's settings
  // folder on Windows: %APPDATA%\Vellicor\Vellicor.
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  const DWORD written = GetEnvironmentVariableW(L"APPDATA", value.data(), length);
  if (written == 0 || written >= length) return {};
  value.resize(written);
  const fs::path base(value);
  if (!base.is_absolute()) return {};
  return base / "Vellicor" / "Vellicor";
}

}  // namespace vellicor

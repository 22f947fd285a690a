#include <windows.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/native/spooled_input.h"
#include "platform/native/windows_support.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// Bytes taken from the stream at a time.
constexpr std::size_t kSpoolBlock = std::size_t{1} << 20;

// Names tried before making a spool is given up.
constexpr int kNameAttempts = 100;

constexpr wchar_t kSpoolPrefix[] = L"vellicor-input-";
constexpr wchar_t kSpoolSuffix[] = L".tmp";

HANDLE AsHandle(std::intptr_t file) {
  return reinterpret_cast<HANDLE>(file);
}

std::string Reason(DWORD code) {
  return WindowsError(code).message();
}

bool WriteAll(HANDLE file, const char* bytes, std::size_t size) {
  while (size > 0) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max() / 2));
    DWORD written = 0;
    if (!WriteFile(file, bytes, chunk, &written, nullptr)) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

// Removes the spools that converters ended before they could remove their
// own. A spool still in use is open without delete sharing, so Windows
// refuses to remove it.
void RemoveLeftSpools(const fs::path& folder) {
  const std::wstring pattern =
      (folder / (std::wstring(kSpoolPrefix) + L"*" + kSpoolSuffix)).native();
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      DeleteFileW((folder / found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Makes a new spool file with a name of its own in `folder`: readable by
// others only (a reader opens it by name), never replaced by another file
// of that name, not inherited by programs this one starts.
HANDLE MakeSpoolFile(const fs::path& folder, fs::path& name) {
  const unsigned long long stamp = GetTickCount64();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = folder / (kSpoolPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                     std::to_wstring(stamp + static_cast<unsigned>(attempt)) + kSpoolSuffix);
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

Expected<SpooledInput> SpooledInput::From(std::istream& in, const std::atomic<int>* interrupt) {
  std::error_code ignored;
  const fs::path folder = fs::temp_directory_path(ignored);
  // The folder is named without the separator Windows gives it at the end.
  const std::string shown =
      Utf8FromWide((folder.has_filename() ? folder : folder.parent_path()).native());
  RemoveLeftSpools(folder);
  fs::path name;
  const HANDLE file = MakeSpoolFile(folder, name);
  if (file == INVALID_HANDLE_VALUE) {
    return Fail(Failure::Kind::Unwritable, shown,
                "cannot make a temporary file for standard input: " + Reason(GetLastError()));
  }
  SpooledInput spool(reinterpret_cast<std::intptr_t>(file), std::move(name));
  std::vector<char> block(kSpoolBlock);
  for (;;) {
    if (interrupt != nullptr && interrupt->load() != 0) {
      return Fail(Failure::Kind::Cancelled, shown, "interrupted");
    }
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    if (!WriteAll(file, block.data(), got)) {
      return Fail(Failure::Kind::Unwritable, shown,
                  "cannot keep standard input in a temporary file (" + std::to_string(spool.size_) +
                      " bytes kept): " + Reason(GetLastError()));
    }
    spool.size_ += got;
  }
  if (in.bad()) {
    return Fail(Failure::Kind::Unreadable, "standard input",
                std::make_error_code(std::errc::io_error).message());
  }
  return spool;
}

SpooledInput::SpooledInput(SpooledInput&& other) noexcept
    : file_(other.file_), name_(std::move(other.name_)), size_(other.size_) {
  other.file_ = -1;
  other.name_.clear();
}

SpooledInput::~SpooledInput() {
  if (file_ == -1) return;
  CloseHandle(AsHandle(file_));
  DeleteFileW(name_.c_str());
}

fs::path SpooledInput::Path() const {
  return name_;
}

}  // namespace vellicor

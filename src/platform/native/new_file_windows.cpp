#include <windows.h>

#include <limits>

#include "platform/native/windows_support.h"
#include "text/new_file.h"

namespace vellicor {
namespace {

// How long a replacement waits for another program (a virus scanner, an
// indexer, an editor) to let go of the target: 20 tries 50 ms apart.
constexpr int kReplaceAttempts = 20;
constexpr DWORD kReplaceRetryMilliseconds = 50;

std::error_code WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(
        std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max() / 2));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return LastWindowsError();
    bytes.remove_prefix(written);
  }
  return {};
}

// Whether `error` from replacing `target` comes from another program
// holding it open, which passes when that program closes it. Access is also
// denied for good to a folder or a read-only file: no use waiting for those.
bool IsHeldByAnotherProgram(DWORD error, const std::filesystem::path& target) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

bool IsDirectory(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows says "path not found" where a folder of the path is a file; the
// POSIX reason names the fault.
std::error_code CreationError(DWORD error, const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  if (error == ERROR_PATH_NOT_FOUND && !folder.empty() &&
      GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES && !IsDirectory(folder)) {
    return std::make_error_code(std::errc::not_a_directory);
  }
  return WindowsError(error);
}

}  // namespace

std::error_code WriteNewFile(const std::filesystem::path& path,
                             std::span<const std::string_view> pieces) {
  return WriteNewFileFrom(path, [&](const PieceWriter& write) {
    for (std::string_view piece : pieces) {
      if (!write(piece)) return false;
    }
    return true;
  });
}

std::error_code WriteNewFileFrom(const std::filesystem::path& path,
                                 const std::function<bool(const PieceWriter&)>& produce) {
  // CREATE_NEW fails on anything already there, a link included; the handle
  // is not inherited by programs this one starts.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return CreationError(GetLastError(), path);
  std::error_code error;
  bool produced = false;
  try {
    produced = produce([&](std::string_view piece) {
      if (!error) error = WriteAll(file, piece);
      return !error;
    });
  } catch (...) {
    // The conversion behind `produce` failed (out of memory, say): no
    // partial file stays behind.
    CloseHandle(file);
    DeleteFileW(path.c_str());
    throw;
  }
  if (!error && !produced) error = std::make_error_code(std::errc::operation_canceled);
  // Without the flush a crash soon after the replacement could leave an
  // empty file in place of the old one.
  if (!error && !FlushFileBuffers(file)) error = LastWindowsError();
  if (!CloseHandle(file) && !error) error = LastWindowsError();
  if (error) DeleteFileW(path.c_str());
  return error;
}

std::error_code MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    if (attempt > 0) Sleep(kReplaceRetryMilliseconds);
    // Write-through: the move is on the disk when the call returns.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return {};
    }
    error = GetLastError();
    if (IsDirectory(to)) return std::make_error_code(std::errc::is_a_directory);
    if (!IsHeldByAnotherProgram(error, to)) return WindowsError(error);
  }
  // Windows says "access denied" for a file open in another program; the
  // sharing violation's text names the real reason.
  return WindowsError(ERROR_SHARING_VIOLATION);
}

}  // namespace vellicor

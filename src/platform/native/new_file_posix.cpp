#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "text/new_file.h"

namespace vellicor {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Hands the written bytes to the disk in steps while the rest is still being
// made, so that the sync before the rename waits only for the last step
// instead of the whole file. Only a start: the sync at the end is what makes
// the file durable.
class EarlyWriteBack {
 public:
  explicit EarlyWriteBack(int fd) : fd_(fd) {}

  void Written(std::size_t bytes) {
#ifdef __linux__
    written_ += bytes;
    if (written_ - started_ < kStep) return;
    // Failures are left to the sync at the end, which reports them.
    ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                      SYNC_FILE_RANGE_WRITE);
    started_ = written_;
#else
    static_cast<void>(fd_);
    static_cast<void>(bytes);
#endif
  }

 private:
  static constexpr std::size_t kStep = std::size_t{4} << 20;
  int fd_;
  std::size_t written_ = 0;
  std::size_t started_ = 0;
};

std::error_code WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return LastError();
  std::error_code error;
  bool produced = false;
  EarlyWriteBack write_back(fd);
  try {
    produced = produce([&](std::string_view piece) {
      if (!error) error = WriteAll(fd, piece);
      if (!error) write_back.Written(piece.size());
      return !error;
    });
  } catch (...) {
    // The conversion behind `produce` failed (out of memory, say): no
    // partial file stays behind.
    ::close(fd);
    ::unlink(path.c_str());
    throw;
  }
  if (!error && !produced) error = std::make_error_code(std::errc::operation_canceled);
  // Without the sync a crash soon after the rename could leave an empty file
  // in place of the old one.
  if (!error && ::fsync(fd) != 0) error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (error) ::unlink(path.c_str());
  return error;
}

std::error_code MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error;
}

}  // namespace vellicor

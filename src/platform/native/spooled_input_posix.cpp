/*
 * Keeps standard input in a temporary file that has no name. mkstemp makes the file, unlink
 * removes its name at once, and the stream is copied in one-mebibyte blocks, with the interrupt
 * flag checked before each block. The object owns the descriptor: the move constructor takes it
 * over, the destructor closes it, and Path reaches the file through /proc/self/fd.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "platform/native/spooled_input.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// Bytes taken from the stream at a time.
constexpr std::size_t kSpoolBlock = std::size_t{1} << 20;

std::string Reason(int code) {
  return std::generic_category().message(code);
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked, or be cut short by a signal (EINTR), so the loop goes
    // on until every byte is written.
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

Expected<SpooledInput> SpooledInput::From(std::istream& in, const std::atomic<int>* interrupt) {
  std::error_code ignored;
  fs::path folder = fs::temp_directory_path(ignored);
  if (folder.empty()) folder = "/tmp";
  const std::string shown = folder.string();
  std::string name = (folder / "vellicor-input-XXXXXX").string();
  // mkstemp fills in the six X in place, so the name must be a writable buffer.
  const int fd = ::mkstemp(name.data());  // mode 0600
  if (fd < 0) {
    return Fail(Failure::Kind::Unwritable, shown,
                "cannot make a temporary file for standard input: " + Reason(errno));
  }
  ::unlink(name.c_str());
  // From here on, each early return destroys spool, which closes the descriptor and so frees the
  // unlinked file.
  SpooledInput spool(fd, {});
  std::vector<char> block(kSpoolBlock);
  for (;;) {
    if (interrupt != nullptr && interrupt->load() != 0) {
      return Fail(Failure::Kind::Cancelled, shown, "interrupted");
    }
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    // A last short read still hands over its bytes through gcount; only a read that got nothing
    // ends the loop.
    if (got == 0) break;
    if (!WriteAll(fd, block.data(), got)) {
      return Fail(Failure::Kind::Unwritable, shown,
                  "cannot keep standard input in a temporary file (" + std::to_string(spool.size_) +
                      " bytes kept): " + Reason(errno));
    }
    spool.size_ += got;
  }
  if (in.bad()) {
    return Fail(Failure::Kind::Unreadable, "standard input", Reason(EIO));
  }
  return spool;
}

SpooledInput::SpooledInput(SpooledInput&& other) noexcept
    : file_(other.file_), name_(std::move(other.name_)), size_(other.size_) {
  other.file_ = -1;
}

SpooledInput::~SpooledInput() {
  if (file_ >= 0) ::close(static_cast<int>(file_));
}

fs::path SpooledInput::Path() const {
  return fs::path("/proc/self/fd") / std::to_string(file_);
}

}  // namespace vellicor

#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <utility>

#include "text/expected.h"

namespace vellicor {

// Everything read from a stream (standard input), kept in a private
// temporary file so that it can be read like a source file: the whole of it
// deciding the encoding, read block by block and as often as needed.
//
// On POSIX systems no name leads to the file: it is made readable by its
// owner only in the temporary folder and its name is removed at once, so the
// system frees it when it is closed or the process ends, however that ends
// (a signal or a crash too).
//
// On Windows a file is opened by its name, so the spool keeps one while it
// is open, in the user's own temporary folder; no other program may write to
// it, rename or delete it meanwhile. It is removed when closed, and the
// spools of converters that were ended before they could remove theirs (a
// second Ctrl+C, a crash) are removed by the next spool made.
class SpooledInput {
 public:
  // Copies `in` into a new spool until it ends. Fails as Cancelled when
  // `interrupt` (may be null) is set meanwhile, and as Unwritable, naming the
  // temporary folder and the system's reason, when the spool cannot be made
  // or the disk takes no more of it.
  static Expected<SpooledInput> From(std::istream& in, const std::atomic<int>* interrupt);

  SpooledInput(SpooledInput&& other) noexcept;
  SpooledInput& operator=(SpooledInput&&) = delete;
  ~SpooledInput();

  // A path that opens the spool while this object lives.
  std::filesystem::path Path() const;
  std::uint64_t Size() const { return size_; }

 private:
  SpooledInput(std::intptr_t file, std::filesystem::path name)
      : file_(file), name_(std::move(name)) {}

  // The open spool: a file descriptor on POSIX systems, a HANDLE on Windows.
  std::intptr_t file_ = -1;
  // Its name on Windows; empty where it has none.
  std::filesystem::path name_;
  std::uint64_t size_ = 0;
};

}  // namespace vellicor

#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vellicor {

// HTML that a streamed conversion cannot hand on yet, because what goes in
// front of it is decided only by text still to come. Up to a bound it is kept
// in memory; beyond that in a temporary file without a name (std::tmpfile,
// removed when it is closed or the program ends), so memory stays bounded
// however long the wait. Where no temporary file can be made or written (a
// full disk), it stays in memory; bytes written to the file that cannot be
// read back fail the conversion as a lack of memory does (std::bad_alloc).
class HeldHtml {
 public:
  explicit HeldHtml(std::size_t in_memory_bytes) : in_memory_bytes_(in_memory_bytes) {}

  bool empty() const { return size_ == 0; }

  // Adds `html` behind what is held.
  void Add(std::string_view html);

  // Hands everything held to `take` in order, in pieces that end between
  // UTF-8 characters, and empties the store; false when `take` failed.
  bool HandOn(const std::function<bool(std::string_view)>& take);

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::size_t in_memory_bytes_;
  std::string memory_;
  std::string read_block_;  // a block read back from the file
  std::unique_ptr<std::FILE, CloseFile> file_;
  void MoveToFile();
  void BackToMemory();

  std::size_t size_ = 0;
  std::size_t file_bytes_ = 0;
  bool file_refused_ = false;
};

}  // namespace vellicor

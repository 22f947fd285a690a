#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/expected.h"
#include "text/text_file.h"

namespace vellicor {

// A source file read block by block, with the text ReadSourceFile would give
// whole: the same encoding decision (a first pass checks the whole file: a
// UTF-8 file is valid UTF-8 up to its first zero byte), the same decoding,
// line ends and last CR LF. Only a valid UTF-8 file (with or without its byte
// order mark) and a file read as Windows-1252 are decoded block by block;
// any other source (RTF, UTF-16, another legacy charset, a mark followed by
// invalid bytes, anything but a regular file) is read whole by
// ReadSourceFile and handed out as one block.
class SourceStream {
 public:
  // The bytes read from the file at a time: one conversion chunk.
  static constexpr std::size_t kBlockBytes = std::size_t{256} << 10;

  // Opens `path`, failing as ReadSourceFile does. `block_bytes` is small only
  // in tests.
  static Expected<SourceStream> Open(const std::filesystem::path& path,
                                     std::string_view legacy_charset,
                                     std::size_t block_bytes = kBlockBytes);

  // The encoding the file has and whether it was read as RTF (SourceText).
  const TextEncoding& Encoding() const { return encoding_; }
  bool Rtf() const { return rtf_; }
  // The size of the file, for progress.
  std::uint64_t Size() const { return size_; }

  // Replaces `block` with the next part of the text (possibly empty); false
  // once the text has ended. Fails as Unreadable on a read error.
  Expected<bool> Next(std::string& block);

 private:
  SourceStream() = default;

  std::unique_ptr<std::ifstream> in_;
  std::size_t block_bytes_ = kBlockBytes;
  std::string shown_;
  TextEncoding encoding_;
  bool rtf_ = false;
  bool windows_1252_ = false;
  std::uint64_t size_ = 0;
  std::uint64_t remaining_ = 0;  // bytes of text still to read
  bool held_cr_ = false;         // a CR at the end of the last block (its LF may follow)
  char last_ = '\0';             // the last byte handed out
  bool ended_ = false;
  std::optional<std::string> whole_;  // a source read whole, until handed out
  std::string bytes_;
};

}  // namespace vellicor

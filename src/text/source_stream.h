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
  // once the text has ended. Fails as Unreadable on a read error, and when
  // the file changed while it was read (it shrank, or its size or
  // modification time at the end is not what it was when it was opened):
  // the text handed out then is not the text of any one state of the file.
  Expected<bool> Next(std::string& block);

  // The size and modification time of a file, as far as they can be told.
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

 private:
  SourceStream() = default;

  // Fails (ChangedWhileRead) when the file at the path no longer has the
  // stamp it had when it was opened. A file that is gone was read to its
  // end through the open stream, so that is no change.
  Expected<Done> CheckUnchanged() const;
  Unexpected<Failure> ChangedWhileRead() const;

  std::filesystem::path path_;
  Stamp opened_;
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

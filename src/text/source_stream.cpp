#include "text/source_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "text/line_ends.h"
#include "text/paths.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// What the first pass over a file found out.
struct FirstPass {
  bool utf16 = false;
  bool utf8_mark = false;
  bool valid_utf8 = true;
  std::uint64_t text_bytes = 0;  // after the mark, up to the first zero byte
};

// Reads the whole file once: the byte order mark, where a zero byte ends the
// text, and whether the text is valid UTF-8. False on a read error.
bool ReadFirstPass(std::ifstream& in, std::size_t block_bytes, FirstPass& pass) {
  std::string buffer;
  std::size_t carried = 0;  // bytes of a character cut off at the end of the last block
  bool first = true;
  for (;;) {
    buffer.resize(carried + block_bytes);
    in.read(buffer.data() + carried, static_cast<std::streamsize>(block_bytes));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return false;
    buffer.resize(carried + got);
    std::string_view view(buffer);
    if (first) {
      first = false;
      if (view.starts_with(kUtf16LeMark) || view.starts_with(kUtf16BeMark)) {
        pass.utf16 = true;
        return true;
      }
      if (view.starts_with(kUtf8Bom)) {
        pass.utf8_mark = true;
        view.remove_prefix(kUtf8Bom.size());
      }
    }
    const void* zero = std::memchr(view.data(), '\0', view.size());
    const bool last = zero != nullptr || got == 0;
    if (zero != nullptr) view = view.substr(0, static_cast<const char*>(zero) - view.data());
    const std::size_t whole = last ? view.size() : WholeCharactersLength(view);
    if (pass.valid_utf8) pass.valid_utf8 = IsValidUtf8(view.substr(0, whole));
    pass.text_bytes += whole;
    if (last) return true;
    carried = view.size() - whole;
    std::memmove(buffer.data(), view.data() + whole, carried);
  }
}

// The stamp of the file at `path`, or nothing when there is none to be had.
std::optional<SourceStream::Stamp> StampOf(const fs::path& path) {
  std::error_code error;
  SourceStream::Stamp stamp;
  stamp.size = fs::file_size(path, error);
  if (error) return std::nullopt;
  stamp.time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return stamp;
}

}  // namespace

Unexpected<Failure> SourceStream::ChangedWhileRead() const {
  return Fail(Failure::Kind::Unreadable, shown_, "it changed while it was read");
}

Expected<Done> SourceStream::CheckUnchanged() const {
  const std::optional<Stamp> now = StampOf(path_);
  if (now && *now != opened_) return ChangedWhileRead();
  return Done{};
}

Expected<SourceStream> SourceStream::Open(const fs::path& path, std::string_view legacy_charset,
                                          std::size_t block_bytes) {
  SourceStream stream;
  stream.block_bytes_ = std::max<std::size_t>(block_bytes, 4);
  stream.shown_ = PathToUtf8(path);
  stream.path_ = path;
  // Taken before the first byte is read, so that any change during either
  // pass over the file shows at the end.
  stream.opened_ = StampOf(path).value_or(Stamp{});
  auto read_whole = [&]() -> Expected<SourceStream> {
    Expected<SourceText> source = ReadSourceFile(path, legacy_charset);
    if (!source) return Unexpected<Failure>{source.error()};
    if (Expected<Done> unchanged = stream.CheckUnchanged(); !unchanged) {
      return Unexpected<Failure>{unchanged.error()};
    }
    stream.encoding_ = source->encoding;
    stream.rtf_ = source->rtf;
    stream.size_ = source->text.size();
    stream.whole_ = std::move(source->text);
    stream.in_.reset();
    return std::move(stream);
  };

  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Whatever is no plain regular file, or may be RTF, takes the reader's own
  // way (and its messages).
  if (!fs::is_regular_file(status) || IsRtfPath(stream.shown_)) return read_whole();
  errno = 0;
  stream.in_ = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*stream.in_) return read_whole();
  stream.size_ = fs::file_size(path, error);
  if (error) stream.size_ = 0;

  FirstPass pass;
  if (!ReadFirstPass(*stream.in_, stream.block_bytes_, pass) || pass.utf16) return read_whole();
  if (pass.valid_utf8) {
    stream.encoding_ = {std::string(kUtf8), pass.utf8_mark};
  } else if (!pass.utf8_mark && (IsNoCharset(legacy_charset) ||
                                 EncodingOfCharset(legacy_charset).charset == kWindows1252)) {
    stream.encoding_ = {std::string(kWindows1252), false};
    stream.windows_1252_ = true;
  } else {
    return read_whole();
  }
  stream.in_->clear();
  stream.in_->seekg(pass.utf8_mark ? static_cast<std::streamoff>(kUtf8Bom.size()) : 0);
  if (!*stream.in_) return read_whole();
  stream.remaining_ = pass.text_bytes;
  return stream;
}

Expected<bool> SourceStream::Next(std::string& block) {
  block.clear();
  if (whole_) {
    block.swap(*whole_);
    whole_.reset();
    ended_ = true;
    return true;
  }
  if (ended_) return false;
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, block_bytes_));
  bytes_.resize(wanted);
  in_->read(bytes_.data(), static_cast<std::streamsize>(wanted));
  if (in_->bad()) {
    const int code = errno;
    return Fail(Failure::Kind::Unreadable, shown_,
                code != 0 ? std::generic_category().message(code)
                          : std::make_error_code(std::errc::io_error).message());
  }
  const auto got = static_cast<std::size_t>(in_->gcount());
  // A file that shrank since the first pass: what was read of it belongs to
  // another state of the file than the rest.
  if (got < wanted) return ChangedWhileRead();
  remaining_ -= got;

  if (windows_1252_) {
    block = DecodeWindows1252(bytes_);
  } else {
    block.swap(bytes_);
  }
  if (held_cr_) block.insert(block.begin(), '\r');
  held_cr_ = false;
  if (remaining_ > 0 && !block.empty() && block.back() == '\r') {
    block.pop_back();
    held_cr_ = true;
  }
  ToCrLfLineEnds(block);
  if (!block.empty()) last_ = block.back();
  if (remaining_ == 0) {
    ended_ = true;
    in_.reset();
    if (Expected<Done> unchanged = CheckUnchanged(); !unchanged) {
      return Unexpected<Failure>{unchanged.error()};
    }
    // The last line is ended too.
    if (last_ != '\0' && last_ != '\n') block += "\r\n";
  }
  return true;
}

}  // namespace vellicor

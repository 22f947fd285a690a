#include "text/text_file.h"

#include <cerrno>
#include <fstream>
#include <functional>
#include <random>
#include <span>
#include <system_error>
#include <vector>

#include "text/line_ends.h"
#include "text/new_file.h"
#include "text/paths.h"
#include "text/rtf_reader.h"
#include "text/target_encoder.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// How often a fresh temporary name is tried when the previous one exists.
constexpr int kTemporaryNameAttempts = 16;

std::string ErrorText(std::errc code) {
  return std::make_error_code(code).message();
}

SourceText TextAsLines(std::string bytes, std::string_view legacy_charset) {
  DecodedText decoded = DecodeTextUpToZero(std::move(bytes), legacy_charset);
  ToSourceLines(decoded.text);
  return {std::move(decoded.text), std::move(decoded.encoding), false};
}

// Only regular files are read: a pipe would block the reader until someone
// writes to it, and a device such as /dev/zero never ends.
bool IsReadableKind(const fs::file_status& status) {
  return fs::is_regular_file(status);
}

// A target that is a device, a pipe or a socket is refused: a rename would
// replace the node itself (run as root, /dev/null), and writing into it is
// not making a file.
bool IsWritableKind(const fs::file_status& status) {
  return !fs::exists(status) || fs::is_regular_file(status) || fs::is_directory(status);
}

// Writes a new temporary file at the path it is given; std::errc::file_exists
// when something is there already.
using TemporaryWriter = std::function<std::error_code(const fs::path&)>;

Expected<Done> WriteAtomicallyWith(const fs::path& path, const TemporaryWriter& write_temporary) {
  const std::string shown = PathToUtf8(path);
  if (path.filename().empty()) {
    return Fail(Failure::Kind::Unwritable, shown, ErrorText(std::errc::is_a_directory));
  }
  Expected<fs::path> resolved = ResolveWriteTarget(path);
  if (!resolved) return Unexpected<Failure>{resolved.error()};
  const fs::path& target = *resolved;
  std::error_code status_error;
  const fs::file_status old_status = fs::status(target, status_error);
  if (!IsWritableKind(old_status))
    return Fail(Failure::Kind::Unwritable, shown, std::string(kNotRegularFile));
  if (IsWriteProtected(old_status)) {
    return Fail(Failure::Kind::Unwritable, shown, ErrorText(std::errc::permission_denied));
  }
  std::random_device seed;
  std::mt19937_64 random(seed());
  fs::path temporary;
  std::error_code error;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = HiddenPathBeside(target, ".tmp", random);
    error = write_temporary(temporary);
    if (error != std::errc::file_exists) break;
  }
  if (error == std::errc::operation_canceled) {
    return Fail(Failure::Kind::Cancelled, shown, error.message());
  }
  if (error) return Fail(Failure::Kind::Unwritable, shown, error.message());

  if (fs::is_regular_file(old_status)) {
    fs::permissions(temporary, old_status.permissions(), status_error);
  }
  error = MoveReplacing(temporary, target);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return Fail(Failure::Kind::Unwritable, shown, error.message());
  }
  return Done{};
}

Expected<Done> WritePiecesAtomically(const fs::path& path,
                                     std::span<const std::string_view> pieces) {
  return WriteAtomicallyWith(
      path, [&](const fs::path& temporary) { return WriteNewFile(temporary, pieces); });
}

// The target's bytes as pieces; `storage` holds whatever had to be encoded,
// UTF-8 text is referred to where it lies.
std::vector<std::string_view> TargetPieces(std::string_view html, const SourceText& source,
                                           std::string_view declared_charset,
                                           std::string& storage) {
  const TextEncoding encoding = TargetEncoding(source.encoding, declared_charset);
  const std::string_view line_end = source.rtf ? "" : "\r\n";
  if (encoding.charset == kUtf8) return {ByteOrderMark(encoding), html, line_end};
  // The encoder of the streamed conversions, so that the bytes agree with
  // theirs, down to where a stateful charset (UTF-7) ends its last shift.
  TargetEncoder encoder(source.encoding, source.rtf, declared_charset);
  const PieceWriter gather = [&storage](std::string_view piece) {
    storage += piece;
    return true;
  };
  encoder.Begin(gather);
  encoder.Write(html, gather);
  encoder.End(gather);
  return {storage};
}

Unexpected<Failure> TooLarge(std::string shown, std::uintmax_t max_bytes) {
  return Fail(Failure::Kind::Invalid, std::move(shown),
              "larger than " + std::to_string(max_bytes) + " bytes");
}

// The contents of `path`, in a string with room for `room_per_eight` more
// bytes per eight read: the line rules widen a text in place, and room that
// is reserved but never used costs no memory. More than `max_bytes` bytes
// fail as TooLarge.
Expected<std::string> ReadBytes(const fs::path& path, std::size_t room_per_eight,
                                std::uintmax_t max_bytes) {
  const std::string shown = PathToUtf8(path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    return Fail(Failure::Kind::NotFound, shown,
                error ? error.message() : ErrorText(std::errc::no_such_file_or_directory));
  }
  if (fs::is_directory(status)) {
    return Fail(Failure::Kind::Unreadable, shown, ErrorText(std::errc::is_a_directory));
  }
  if (!IsReadableKind(status))
    return Fail(Failure::Kind::Unreadable, shown, std::string(kNotRegularFile));
  errno = 0;  // the streams leave the system's reason in errno, if anywhere
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int code = errno;
    return Fail(Failure::Kind::Unreadable, shown,
                code != 0 ? std::generic_category().message(code)
                          : ErrorText(std::errc::permission_denied));
  }
  std::string bytes;
  const std::uintmax_t size = fs::is_regular_file(status) ? fs::file_size(path, error) : 0;
  if (!error && size > max_bytes) return TooLarge(shown, max_bytes);
  if (!error && size > 0) {
    bytes.reserve(static_cast<std::size_t>(size) +
                  static_cast<std::size_t>(size) / 8 * room_per_eight + 2);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  // Whatever the size did not tell (a file that grew, a pipe) comes in
  // chunks, and the limit is checked as they come.
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > max_bytes) return TooLarge(shown, max_bytes);
  }
  if (in.bad()) {
    const int code = errno;
    return Fail(Failure::Kind::Unreadable, shown,
                code != 0 ? std::generic_category().message(code) : ErrorText(std::errc::io_error));
  }
  return Expected<std::string>(std::move(bytes));
}

}  // namespace

Expected<std::string> ReadFileBytes(const fs::path& path, std::uintmax_t max_bytes) {
  return ReadBytes(path, 0, max_bytes);
}

Expected<SourceText> ReadTextFile(const fs::path& path, std::string_view legacy_charset) {
  Expected<std::string> bytes = ReadBytes(path, 1, kAnyFileSize);
  if (!bytes) return Unexpected<Failure>{bytes.error()};
  return TextAsLines(std::move(*bytes), legacy_charset);
}

Expected<SourceText> ReadSourceFile(const fs::path& path, std::string_view legacy_charset) {
  Expected<std::string> bytes = ReadBytes(path, 1, kAnyFileSize);
  if (!bytes) return Unexpected<Failure>{bytes.error()};
  if (IsRtfPath(PathToUtf8(path)) && LooksLikeRtf(*bytes)) {
    DecodedText decoded = ReadRtf(*bytes);
    return SourceText{std::move(decoded.text), std::move(decoded.encoding), true};
  }
  return TextAsLines(std::move(*bytes), legacy_charset);
}

bool IsWriteProtected(const fs::file_status& status) {
  constexpr fs::perms kAnyWrite =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return fs::is_regular_file(status) && (status.permissions() & kAnyWrite) == fs::perms::none;
}

Expected<fs::path> ResolveWriteTarget(const fs::path& path) {
  // As many links as the system itself follows before it gives up.
  constexpr int kMostLinks = 40;
  fs::path current = path;
  for (int followed = 0; followed <= kMostLinks; ++followed) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
    const fs::path next = fs::read_symlink(current, error);
    if (error) return Fail(Failure::Kind::Unwritable, PathToUtf8(path), error.message());
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return Fail(Failure::Kind::Unwritable, PathToUtf8(path),
              ErrorText(std::errc::too_many_symbolic_link_levels));
}

fs::path HiddenPathBeside(const fs::path& target, std::string_view suffix,
                          std::mt19937_64& random) {
  // Only the start of a long target name is used (cut between characters),
  // so the extra characters cannot push the name beyond the file system's
  // limit.
  constexpr std::size_t kNameStartLength = 64;
  std::string name = PathToUtf8(target.filename());
  if (name.size() > kNameStartLength) {
    std::size_t cut = kNameStartLength;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  name = "." + name + "-" + std::to_string(random() % 100000000) + std::string(suffix);
  return target.parent_path() / PathFromUtf8(name);
}

Expected<Done> WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  return WritePiecesAtomically(path, std::span<const std::string_view>(&bytes, 1));
}

Expected<Done> WriteFileAtomically(const fs::path& path,
                                   std::initializer_list<std::string_view> pieces) {
  return WritePiecesAtomically(path,
                               std::span<const std::string_view>(pieces.begin(), pieces.size()));
}

Expected<Done> WriteFileAtomicallyFrom(const fs::path& path,
                                       const std::function<bool(const PieceWriter&)>& produce) {
  return WriteAtomicallyWith(
      path, [&](const fs::path& temporary) { return WriteNewFileFrom(temporary, produce); });
}

std::string TargetBytes(std::string_view html, const SourceText& source,
                        std::string_view declared_charset) {
  std::string storage;
  std::string bytes;
  for (std::string_view piece : TargetPieces(html, source, declared_charset, storage)) {
    bytes += piece;
  }
  return bytes;
}

Expected<Done> WriteTargetFile(const fs::path& target, std::string_view html,
                               const SourceText& source, std::string_view declared_charset) {
  std::string storage;
  const std::vector<std::string_view> pieces =
      TargetPieces(html, source, declared_charset, storage);
  return WritePiecesAtomically(target, pieces);
}

}  // namespace vellicor

#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "text/expected.h"
#include "text/new_file.h"
#include "text/text_encoding.h"

namespace vellicor {

// The reason given when a path names a device, a pipe or a socket.
inline constexpr std::string_view kNotRegularFile =
    "it is not a regular file (a device, a pipe or a socket)";

// A source as the converter takes it: UTF-8 text with CR LF line ends, the
// encoding the file had (which a target without a declared charset is
// written in), and whether it was read as RTF.
struct SourceText {
  std::string text;
  TextEncoding encoding;
  bool rtf = false;
};

// No limit on the size of a file read.
inline constexpr std::uintmax_t kAnyFileSize = std::numeric_limits<std::uintmax_t>::max();

// The whole contents of a file. Fails with NotFound when nothing is there,
// Unreadable for a folder, a device, a pipe or a socket, or a read error, with the system's
// message, and Invalid when it holds more than `max_bytes` bytes; such a file is read no further
// than one piece beyond the limit, so a huge file costs no memory.
Expected<std::string> ReadFileBytes(const std::filesystem::path& path,
                                    std::uintmax_t max_bytes = kAnyFileSize);

// A text file read as lines: decoded as DecodeText describes (`legacy_charset`
// is the charset tried for text that is not UTF-8; "none" tries none), cut at
// its first zero byte, every line end (CR LF, lone CR, lone LF) made CR LF
// and the last line ended too. Linear in the file's size.
Expected<SourceText> ReadTextFile(const std::filesystem::path& path,
                                  std::string_view legacy_charset);

// A source file for conversion: one whose extension is ".rtf" in any letter
// case and whose contents are RTF is read by the RTF reader; anything else as
// ReadTextFile reads it (a ".rtf" file holding plain text included).
Expected<SourceText> ReadSourceFile(const std::filesystem::path& path,
                                    std::string_view legacy_charset);

// A hidden, randomly numbered name in the folder of `target`, ending in
// `suffix`: for temporary files and kept-aside copies next to a target.
std::filesystem::path HiddenPathBeside(const std::filesystem::path& target, std::string_view suffix,
                                       std::mt19937_64& random);

// Whether `status` is that of a regular file nobody may write to. Such a
// file is left alone, as an in-place write would leave it; replacing it by a
// rename would otherwise ignore that.
bool IsWriteProtected(const std::filesystem::file_status& status);

// The file a write to `path` lands in: `path` itself, or, when it is a
// symbolic link, the file the link (and any link after it) points to, which
// need not exist yet. Fails for a chain of links that never ends.
Expected<std::filesystem::path> ResolveWriteTarget(const std::filesystem::path& path);

// Replaces the contents of `path` with `bytes` (or the pieces one after the
// other) all at once: they go into a new temporary file in the same folder,
// which is then renamed over the target, keeping the old target's
// permissions. A symbolic link is written through: the file it points to is
// replaced the same way, in that file's own folder, and the link stays. A
// device, a pipe or a socket is refused. On failure (folder missing or not
// writable, disk full, target is a folder or not a regular file) the old
// target is untouched, no temporary file is left, and the Failure (kind
// Unwritable) names the target and the system's reason.
Expected<Done> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
Expected<Done> WriteFileAtomically(const std::filesystem::path& path,
                                   std::initializer_list<std::string_view> pieces);

// WriteFileAtomically with the bytes handed over piece by piece by `produce`
// as they are made (see WriteNewFileFrom). When `produce` gives up (returns
// false) the target is untouched, no temporary file is left, and the Failure
// is of kind Cancelled.
Expected<Done> WriteFileAtomicallyFrom(const std::filesystem::path& path,
                                       const std::function<bool(const PieceWriter&)>& produce);

// The bytes of the target converted from `source`: `html` in the declared
// charset ("" or "none" when the document declares none) or else in the
// source's encoding (TargetEncoding), with its byte order mark if it takes
// one and characters the charset lacks as "&#N;"; the target of a plain-text
// source ends with one more CR LF.
std::string TargetBytes(std::string_view html, const SourceText& source,
                        std::string_view declared_charset);

// Writes TargetBytes to `target` atomically (see WriteFileAtomically),
// without copying `html` when it is written as UTF-8.
Expected<Done> WriteTargetFile(const std::filesystem::path& target, std::string_view html,
                               const SourceText& source, std::string_view declared_charset);

}  // namespace vellicor

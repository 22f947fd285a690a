#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <system_error>

namespace vellicor {

// Creates the file `path`, which must not exist yet (an existing file or link
// there is an error, never written through), writes `pieces` into it one
// after the other and makes sure the data reaches the disk before it returns.
// On failure the partly written file is removed.
//
// These functions are the core's one way of creating and replacing files;
// each system's adapter defines them (src/platform/native/new_file_posix.cpp,
// new_file_windows.cpp), so the core itself holds no system calls.
std::error_code WriteNewFile(const std::filesystem::path& path,
                             std::span<const std::string_view> pieces);

// Writes one piece; false once a write has failed.
using PieceWriter = std::function<bool(std::string_view)>;

// WriteNewFile with the pieces handed over by `produce` through the writer it
// is given, as they are made. When `produce` returns false (it gave up), the
// file is removed and the result is std::errc::operation_canceled.
std::error_code WriteNewFileFrom(const std::filesystem::path& path,
                                 const std::function<bool(const PieceWriter&)>& produce);

// Moves the finished file `from` to `to` in one step, replacing the file
// there: a reader sees the old file or the new one, never a mix. Where the
// system lets another program hold a file open against replacement
// (Windows), the move is retried for a moment before it fails.
std::error_code MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vellicor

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
// These functions are the core's one way of creating files; each system's
// adapter defines them (src/platform/native/new_file_posix.cpp for POSIX
// systems), so the core itself holds no system calls.
std::error_code WriteNewFile(const std::filesystem::path& path,
                             std::span<const std::string_view> pieces);

// Writes one piece; false once a write has failed.
using PieceWriter = std::function<bool(std::string_view)>;

// WriteNewFile with the pieces handed over by `produce` through the writer it
// is given, as they are made. When `produce` returns false (it gave up), the
// file is removed and the result is std::errc::operation_canceled.
std::error_code WriteNewFileFrom(const std::filesystem::path& path,
                                 const std::function<bool(const PieceWriter&)>& produce);

}  // namespace vellicor

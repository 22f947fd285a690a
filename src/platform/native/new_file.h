#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace vellicor {

// Creates the file `path`, which must not exist yet (an existing file or link
// there is an error, never written through), writes `pieces` into it one
// after the other and makes sure the data reaches the disk before it returns.
// On failure the partly written file is removed. The POSIX version lives in
// new_file_posix.cpp; a build for another system supplies its own.
std::error_code WriteNewFile(const std::filesystem::path& path,
                             std::span<const std::string_view> pieces);

}  // namespace vellicor

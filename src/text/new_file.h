#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace vellicor {

// Creates the file `path`, which must not exist yet (an existing file or link
// there is an error, never written through), writes `pieces` into it one
// after the other and makes sure the data reaches the disk before it returns.
// On failure the partly written file is removed. This is the one place that
// calls the operating system's file functions directly (POSIX here), so a
// build for another system can replace it.
std::error_code WriteNewFile(const std::filesystem::path& path,
                             std::span<const std::string_view> pieces);

}  // namespace vellicor

#pragma once

// What some tests need and only POSIX systems give: FIFOs, /dev files,
// symbolic links that any user may make, file size limits, posix_spawn. On
// Windows those tests skip themselves, saying what they lack; the
// Windows-only behaviour is checked by scripts/test-windows.sh.

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vellicor::testing {

#ifdef _WIN32
inline constexpr bool kHasFifos = false;
#else
inline constexpr bool kHasFifos = true;
#endif

// Makes a FIFO at `path`; false where the system has none.
inline bool MakeFifo(const std::filesystem::path& path) {
#ifdef _WIN32
  return false;
#else
  return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}

}  // namespace vellicor::testing

// Skips the running test on Windows, giving `reason`.
#ifdef _WIN32
#define VELLICOR_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "Windows: " << reason
#else
#define VELLICOR_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

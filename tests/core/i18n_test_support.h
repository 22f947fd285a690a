/*
 * Gives each test its own empty folder under the system temporary folder and writes binary files
 * into it. The folder and everything in it are removed when the TempFolder object goes out of
 * scope.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace vellicor::testing {

// A fresh folder below the system's temporary folder, removed with its
// contents when the test ends.
class TempFolder {
 public:
  TempFolder() {
    // The name joins a random number, a process-wide counter and the running test's name, so the
    // folders of parallel runs, and of two TempFolders in one test, differ. Slashes, which test
    // names may hold, are replaced so the name stays a single path part.
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "vellicor-i18n-" + std::to_string(std::random_device{}()) + "-" +
                       std::to_string(counter++) + "-" + (info ? info->name() : "test");
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears any left-over folder of the same name before creating it.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing in the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to `name` below the folder, creating sub-folders.
  std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode with trunc writes the bytes exactly, without line-end translation, and replaces
    // any earlier file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vellicor::testing

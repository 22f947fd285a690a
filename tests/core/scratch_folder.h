#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor::testing {

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    // A name that is taken already (left by a crashed run) is passed over, so
    // no test starts with another test's files.
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("vellicor-test-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directories(path_));
  }
  ~ScratchFolder() {
    // A test may have taken the write permission away; removal needs it on
    // the folder, and on Windows on every file (a read-only file is not
    // deleted there).
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    if (fs::remove_all(path_, ignored) != static_cast<std::uintmax_t>(-1)) return;
    for (fs::recursive_directory_iterator entry(path_, ignored), end; entry != end;
         entry.increment(ignored)) {
      fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // A path from UTF-8 text, which on Windows a std::string would not be
  // taken as (it would be read in the ANSI code page), and back.
  static std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  }
  static std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }

  // Writes `bytes` to `name` (which may run through sub-folders, created as
  // needed) inside the folder and returns its full path. A name given as
  // text is UTF-8.
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
    return Write(Utf8Path(name), bytes);
  }
  std::filesystem::path Write(const char* name, std::string_view bytes) const {
    return Write(Utf8Path(name), bytes);
  }
  std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  // The bytes of `file`, or the empty text when it cannot be read.
  static std::string Read(const std::string& file) { return Read(Utf8Path(file)); }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The names in the folder, sorted, for checking that nothing was left
  // behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(Utf8Of(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vellicor::testing

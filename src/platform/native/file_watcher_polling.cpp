// The file watcher where the system's own notification is not used yet
// (Windows): each watched file is looked at every few tens of milliseconds
// and a change of its kind, size or time of last writing is reported.
#include <algorithm>
#include <thread>

#include "platform/native/file_watcher.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// How often the files are looked at while a wait goes on.
constexpr std::chrono::milliseconds kLookEvery{50};

// What a look at a file shows.
struct FileState {
  fs::file_type type = fs::file_type::not_found;
  std::uintmax_t size = 0;
  fs::file_time_type written{};

  bool operator==(const FileState&) const = default;
};

FileState StateOf(const fs::path& file) {
  std::error_code error;
  FileState state;
  state.type = fs::status(file, error).type();
  if (state.type != fs::file_type::regular) return state;
  state.size = fs::file_size(file, error);
  state.written = fs::last_write_time(file, error);
  return state;
}

class PollingWatcher : public FileWatcher {
 public:
  Expected<std::size_t> Add(const fs::path& file) override {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
      return Fail(Failure::Kind::NotFound, folder.string(),
                  "cannot watch the folder: it is not there");
    }
    files_.push_back({file, StateOf(file)});
    return files_.size() - 1;
  }

  std::vector<std::size_t> Wait(std::chrono::milliseconds timeout) override {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      std::vector<std::size_t> changed;
      for (std::size_t i = 0; i < files_.size(); ++i) {
        FileState now = StateOf(files_[i].path);
        if (now == files_[i].state) continue;
        files_[i].state = now;
        changed.push_back(i);
      }
      const auto left = until - std::chrono::steady_clock::now();
      if (!changed.empty() || left <= left.zero()) return changed;
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kLookEvery));
    }
  }

 private:
  struct File {
    fs::path path;
    FileState state;
  };
  std::vector<File> files_;
};

}  // namespace

Expected<std::unique_ptr<FileWatcher>> FileWatcher::Create() {
  return std::unique_ptr<FileWatcher>(std::make_unique<PollingWatcher>());
}

}  // namespace vellicor

// The file watcher on Linux: one inotify watch per folder, its events matched
// to the watched files by name.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/native/file_watcher.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// What changes a file by its name: its data or times written, a file made,
// deleted or renamed under that name; and the folder itself going away.
constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE |
                                        IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                        IN_MOVE_SELF | IN_ONLYDIR;

std::string Reason(int code) {
  return std::generic_category().message(code);
}

class InotifyWatcher : public FileWatcher {
 public:
  explicit InotifyWatcher(int fd) : fd_(fd) {}
  ~InotifyWatcher() override { ::close(fd_); }
  InotifyWatcher(const InotifyWatcher&) = delete;
  InotifyWatcher& operator=(const InotifyWatcher&) = delete;

  Expected<std::size_t> Add(const fs::path& file) override {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    auto found = std::find_if(folders_.begin(), folders_.end(),
                              [&](const Folder& known) { return known.path == folder; });
    if (found == folders_.end()) {
      const int wd = ::inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
      if (wd < 0) {
        return Fail(Failure::Kind::Unreadable, folder.string(),
                    "cannot watch the folder: " + Reason(errno));
      }
      folders_.push_back({folder, wd});
      found = folders_.end() - 1;
    }
    files_.push_back({static_cast<std::size_t>(found - folders_.begin()), file.filename()});
    return files_.size() - 1;
  }

  std::vector<std::size_t> Wait(std::chrono::milliseconds timeout) override {
    changed_.clear();
    WatchLostFolders();
    if (!changed_.empty()) return TakeChanged();
    pollfd ready{fd_, POLLIN, 0};
    const int count =
        ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(0, timeout.count())));
    if (count > 0) ReadEvents();
    return TakeChanged();
  }

 private:
  struct Folder {
    fs::path path;
    int wd = -1;  // -1 while the folder is gone
  };
  struct File {
    std::size_t folder;
    fs::path name;
  };

  // Reads every event queued now.
  void ReadEvents() {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) return;  // EAGAIN: nothing more queued
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        Take(*event);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  void Take(const inotify_event& event) {
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
      // Events were lost: any file may have changed.
      for (std::size_t i = 0; i < files_.size(); ++i) changed_.push_back(i);
      return;
    }
    const auto folder = std::find_if(folders_.begin(), folders_.end(),
                                     [&](const Folder& known) { return known.wd == event.wd; });
    if (folder == folders_.end()) return;
    const auto folder_number = static_cast<std::size_t>(folder - folders_.begin());
    if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
      // The watch no longer stands for the folder's path: it is watched again
      // once a folder is there under that path.
      if ((event.mask & IN_IGNORED) == 0) ::inotify_rm_watch(fd_, folder->wd);
      folder->wd = -1;
      NoteFolder(folder_number);
      return;
    }
    if (event.len == 0) return;
    const fs::path name(event.name);
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (files_[i].folder == folder_number && files_[i].name == name) changed_.push_back(i);
    }
  }

  // Watches again each folder that went away and is back; its files may
  // have changed meanwhile.
  void WatchLostFolders() {
    for (std::size_t i = 0; i < folders_.size(); ++i) {
      if (folders_[i].wd >= 0) continue;
      const int wd = ::inotify_add_watch(fd_, folders_[i].path.c_str(), kFolderEvents);
      if (wd < 0) continue;
      folders_[i].wd = wd;
      NoteFolder(i);
    }
  }

  void NoteFolder(std::size_t folder) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (files_[i].folder == folder) changed_.push_back(i);
    }
  }

  std::vector<std::size_t> TakeChanged() {
    std::sort(changed_.begin(), changed_.end());
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    return std::move(changed_);
  }

  int fd_;
  std::vector<Folder> folders_;
  std::vector<File> files_;
  std::vector<std::size_t> changed_;
};

}  // namespace

Expected<std::unique_ptr<FileWatcher>> FileWatcher::Create() {
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    return Fail(Failure::Kind::Unreadable, "", "cannot watch files: " + Reason(errno));
  }
  return std::unique_ptr<FileWatcher>(std::make_unique<InotifyWatcher>(fd));
}

}  // namespace vellicor

#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "text/expected.h"

namespace vellicor {

// Tells when watched files change. Each file is followed by its name in its
// folder, not as the file it is now, so a file that an editor replaces (by
// writing a new file and renaming it over the old one), that is deleted and
// made again, or renamed away and back, is still followed.
//
// On Linux the system tells (inotify); elsewhere the files are looked at
// every few tens of milliseconds.
class FileWatcher {
 public:
  // A watcher that follows nothing yet. Fails, with the system's reason, when
  // the system gives no more watchers to this user.
  static Expected<std::unique_ptr<FileWatcher>> Create();

  virtual ~FileWatcher() = default;

  // Follows `file` (an absolute path; the file itself need not exist) and
  // returns its number: 0 for the first file added, then 1, 2 and so on.
  // Fails, naming the folder and the system's reason, when its folder cannot
  // be watched (missing, not a folder, not readable, the system's limit).
  virtual Expected<std::size_t> Add(const std::filesystem::path& file) = 0;

  // Waits at most `timeout` for a change and returns the numbers of the files
  // that changed since the last call (written, touched, replaced, renamed
  // away or back, deleted, made), each once; empty when nothing changed in
  // time. On Linux a signal that arrives meanwhile ends the wait early. A folder that
  // is removed reports its files, and is followed again once it is back.
  virtual std::vector<std::size_t> Wait(std::chrono::milliseconds timeout) = 0;
};

}  // namespace vellicor

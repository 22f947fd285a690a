#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "jobs/change_settling.h"

namespace vellicor {
class FileWatcher;
}

namespace vellicor::cli {

// One source of --watch and the target it is converted into.
struct WatchedFile {
  std::string source;  // as given, UTF-8
  std::string target;
};

// Converts one watched file; nothing when its target was written, else the
// line that says why not. A conversion stopped by the interrupt says nothing
// either: the loop ends next.
using ConvertWatchedFile = std::function<std::optional<std::string>(const WatchedFile&)>;

// What the watch loop reads and writes besides the files.
struct WatchIo {
  std::ostream& out;  // one line per conversion and per notice
  std::ostream& err;  // the lines of conversions that failed
  // The loop ends once this is set (by SIGINT or SIGTERM, or a test).
  const std::atomic<int>* stop = nullptr;
  std::chrono::milliseconds settle = kSettleTime;
};

// The --watch loop: converts every file that is there, then each one again
// once a change to it has settled, until the stop is set; returns 0 then.
// A file that is deleted, or replaced by a folder, is named once and
// converted again when a file is back under its name. Returns 1 at once,
// with a message, when a file's folder cannot be watched.
int RunWatchLoop(const std::vector<WatchedFile>& files, FileWatcher& watcher,
                 const ConvertWatchedFile& convert, const WatchIo& io);

}  // namespace vellicor::cli

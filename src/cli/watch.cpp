#include "cli/watch.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "platform/native/file_watcher.h"
#include "platform/native/memory_tuning.h"
#include "text/paths.h"

namespace vellicor::cli {
namespace {

namespace fs = std::filesystem;

// The longest single wait for changes: the stop is looked at this often.
constexpr std::chrono::milliseconds kLookForStop{100};

// What stands under a watched file's name.
enum class Presence { File, Missing, Folder, Other };

Presence PresenceOf(const std::string& source) {
  std::error_code error;
  switch (fs::status(PathFromUtf8(source), error).type()) {
    case fs::file_type::regular:
      return Presence::File;
    case fs::file_type::not_found:
      return Presence::Missing;
    case fs::file_type::directory:
      return Presence::Folder;
    default:
      return error ? Presence::Missing : Presence::Other;
  }
}

// The local time of day, "14:03:27", that starts every line.
std::string TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  char text[16] = "--:--:--";
  // The loop runs on one thread; nothing else reads the C library's time
  // buffer meanwhile.
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(text, sizeof text, "%H:%M:%S", local);
  }
  return text;
}

class WatchLoop {
 public:
  WatchLoop(const std::vector<WatchedFile>& files, FileWatcher& watcher,
            const ConvertWatchedFile& convert, const WatchIo& io)
      : files_(files),
        watcher_(watcher),
        convert_(convert),
        io_(io),
        settling_(io.settle),
        shown_(files.size(), Presence::File) {}

  int Run() {
    for (const WatchedFile& file : files_) {
      std::error_code ignored;
      const fs::path absolute = fs::absolute(PathFromUtf8(file.source), ignored);
      Expected<std::size_t> added =
          watcher_.Add(absolute.empty() ? PathFromUtf8(file.source) : absolute);
      if (!added) {
        io_.err << "vellicor-convert: \"" << file.source << "\": " << added.error().message
                << " (\"" << added.error().path << "\")\n"
                << std::flush;
        return 1;
      }
    }
    io_.out << "Watching " << files_.size() << (files_.size() == 1 ? " file" : " files")
            << " for changes; Ctrl+C stops.\n"
            << std::flush;
    for (std::size_t i = 0; i < files_.size() && !Stopped(); ++i) Look(i);
    while (!Stopped()) {
      const auto next = settling_.UntilNextDue(Clock::now());
      const auto timeout = next ? std::min(*next, kLookForStop) : kLookForStop;
      for (const std::size_t changed : watcher_.Wait(timeout)) {
        settling_.Changed(changed, Clock::now());
      }
      for (const std::size_t due : settling_.TakeDue(Clock::now())) {
        if (Stopped()) break;
        Look(due);
      }
    }
    return 0;
  }

 private:
  using Clock = ChangeSettling::Clock;

  bool Stopped() const { return io_.stop != nullptr && io_.stop->load() != 0; }

  // Converts file `i` when a file is under its name; otherwise says what is
  // there instead, once until that changes.
  void Look(std::size_t i) {
    const WatchedFile& file = files_[i];
    const Presence presence = PresenceOf(file.source);
    const bool news = presence != shown_[i];
    shown_[i] = presence;
    switch (presence) {
      case Presence::File:
        Convert(file);
        return;
      case Presence::Missing:
        if (news) Notice(file, "no such file; converted when it is there");
        return;
      case Presence::Folder:
        if (news) Notice(file, "a folder, not a file; converted again when a file takes its place");
        return;
      case Presence::Other:
        if (news) Notice(file, "not a regular file; converted again when a file takes its place");
        return;
    }
  }

  void Convert(const WatchedFile& file) {
    const std::optional<std::string> failure = convert_(file);
    // A long watch does not keep the memory of its largest conversion.
    ReleaseFreedMemory();
    if (Stopped()) return;
    if (failure) {
      io_.err << TimeOfDay() << ' ' << *failure << '\n' << std::flush;
    } else {
      io_.out << TimeOfDay() << ' ' << file.source << " -> " << file.target << '\n' << std::flush;
    }
  }

  void Notice(const WatchedFile& file, std::string_view what) {
    io_.out << TimeOfDay() << ' ' << file.source << ": " << what << '\n' << std::flush;
  }

  const std::vector<WatchedFile>& files_;
  FileWatcher& watcher_;
  const ConvertWatchedFile& convert_;
  const WatchIo& io_;
  ChangeSettling settling_;
  // What each file's last line said was under its name.
  std::vector<Presence> shown_;
};

}  // namespace

int RunWatchLoop(const std::vector<WatchedFile>& files, FileWatcher& watcher,
                 const ConvertWatchedFile& convert, const WatchIo& io) {
  return WatchLoop(files, watcher, convert, io).Run();
}

}  // namespace vellicor::cli

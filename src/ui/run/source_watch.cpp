/*
 * Watches one source file from the interface thread by polling a native file watcher on a timer,
 * and turns its reports into sourceSaved or sourceGone. Follow creates the watcher for a single
 * path and starts the timer; each tick of Look passes changes to the ChangeSettling and marks a
 * settled change as due. A due change waits in due_ until `busy` reports the window free. Stop
 * clears all of this.
 */
#include "ui/run/source_watch.h"

#include <QFileInfo>
#include <QTimer>

#include "platform/native/file_watcher.h"
#include "platform/qt_strings.h"
#include "text/paths.h"

namespace vellicor {
namespace {

// How often the watcher is asked for changes: well under the settle time,
// so a save is converted about when it has settled.
constexpr int kLookEveryMs = 50;

}  // namespace

SourceWatch::SourceWatch(std::function<bool()> busy, QObject* parent)
    : QObject(parent), busy_(std::move(busy)), timer_(new QTimer(this)) {
  timer_->setInterval(kLookEveryMs);
  connect(timer_, &QTimer::timeout, this, &SourceWatch::Look);
}

SourceWatch::~SourceWatch() = default;

bool SourceWatch::Follow(const QString& path, QString* reason) {
  // Stopping first means a failed Follow leaves nothing followed, not the previous file.
  Stop();
  Expected<std::unique_ptr<FileWatcher>> watcher = FileWatcher::Create();
  if (watcher) {
    const Expected<std::size_t> added =
        (*watcher)->Add(PathFromUtf8(ToStd(QFileInfo(path).absoluteFilePath())));
    if (!added) {
      if (reason != nullptr) *reason = ToQt(added.error().message);
      return false;
    }
  } else {
    if (reason != nullptr) *reason = ToQt(watcher.error().message);
    return false;
  }
  watcher_ = std::move(*watcher);
  path_ = path;
  timer_->start();
  return true;
}

void SourceWatch::Stop() {
  timer_->stop();
  watcher_.reset();
  settling_.Clear();
  path_.clear();
  due_ = false;
}

void SourceWatch::Look() {
  if (!watcher_) return;
  const auto now = ChangeSettling::Clock::now();
  // A zero timeout only polls, so the event loop is never held up.
  for (const std::size_t changed : watcher_->Wait(std::chrono::milliseconds(0))) {
    settling_.Changed(changed, now);
  }
  if (!settling_.TakeDue(now).empty()) due_ = true;
  // due_ carries a settled change across ticks while the window is busy. Several saves made during
  // a run therefore give one signal on the first free tick.
  if (!due_ || (busy_ && busy_())) return;
  due_ = false;
  // The file is checked when the signal is sent, not when the change was seen, so a file deleted
  // meanwhile gives sourceGone.
  if (QFileInfo(path_).isFile()) {
    emit sourceSaved();
  } else {
    emit sourceGone();
  }
}

}  // namespace vellicor

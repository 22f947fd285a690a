#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "jobs/change_settling.h"

class QTimer;

namespace vellicor {

class FileWatcher;

// Follows the Single File page's source for "Convert again when the source
// changes": the same watcher and settle time as vellicor-convert --watch,
// looked at from the interface thread's event loop. A save is told once its
// writes have settled, and only when nothing keeps the window busy (a run or
// a modal dialog, as `busy` says): it is told as soon as that ends.
class SourceWatch : public QObject {
  Q_OBJECT

 public:
  explicit SourceWatch(std::function<bool()> busy, QObject* parent = nullptr);
  ~SourceWatch() override;

  // Follows `path` (instead of any file before); false with `reason` set when
  // its folder cannot be watched.
  bool Follow(const QString& path, QString* reason = nullptr);
  // Follows nothing.
  void Stop();

  bool Following() const { return static_cast<bool>(watcher_); }
  const QString& Path() const { return path_; }

  // The settle time, shorter in tests.
  void SetSettleTime(std::chrono::milliseconds settle) { settling_ = ChangeSettling(settle); }

 signals:
  // The source was saved and its writes have settled: a file is there.
  void sourceSaved();
  // The source changed and no file is there now (deleted, renamed away, a
  // folder in its place); sourceSaved follows when a file is back.
  void sourceGone();

 private:
  void Look();

  std::function<bool()> busy_;
  QTimer* timer_;
  std::unique_ptr<FileWatcher> watcher_;
  ChangeSettling settling_;
  QString path_;
  bool due_ = false;  // a settled change waits for the window to be free
};

}  // namespace vellicor

#include "ui/run/preview_converter.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace vellicor {

PreviewConverter::PreviewConverter(Snapshot snapshot, QObject* parent)
    : QObject(parent), snapshot_(std::move(snapshot)) {
  pause_ = new QTimer(this);
  pause_->setObjectName("PreviewPauseTimer");
  pause_->setSingleShot(true);
  pause_->setInterval(kDefaultDelayMs);
  connect(pause_, &QTimer::timeout, this, &PreviewConverter::Start);
  watcher_ = new QFutureWatcher<QString>(this);
  connect(watcher_, &QFutureWatcher<QString>::finished, this, &PreviewConverter::OnFinished);
}

void PreviewConverter::Schedule() {
  pause_->start();
}

void PreviewConverter::SetDelay(int milliseconds) {
  pause_->setInterval(milliseconds);
}

void PreviewConverter::Start() {
  if (watcher_->isRunning()) {
    again_ = true;
    return;
  }
  std::optional<EditorConversion> request = snapshot_();
  if (!request) return;
  running_mode_ = request->mode;
  // The task owns its copies of the request and of the conversion, so
  // nothing it reads changes or goes away while it runs.
  watcher_->setFuture(QtConcurrent::run([convert = convert_, request = std::move(*request)] {
    return QString::fromStdString(convert(request));
  }));
}

void PreviewConverter::OnFinished() {
  if (again_) {
    // The text changed while this ran: its result is out of date.
    again_ = false;
    Start();
    return;
  }
  emit converted(running_mode_, watcher_->result());
}

}  // namespace vellicor

/*
 * Connects a job running on a worker thread to the desktop window. Post queues updates that need
 * no answer (labels, progress, opening a file) onto receiver_, an object created on the interface
 * thread, so they run there in order. Ask queues a question the same way and blocks the worker on
 * a future until the dialog answers. Both reach receiver_ only under receiver_mutex_. Detach
 * deletes the receiver, which drops queued calls and breaks waiting promises, so a blocked worker
 * gets Cancel or no name and can be joined. Called on the interface thread itself, both run their
 * work at once.
 */
#include "ui/run/qt_job_host.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

#include "platform/desktop_opener.h"
#include "platform/qt_strings.h"
#include "ui/dialogs/progress_window.h"
#include "ui/dialogs/user_dialogs.h"

namespace vellicor {

QtJobHost::QtJobHost(RunContext& run, const InterfaceTexts& texts, UserDialogs& dialogs,
                     DesktopOpener& opener, QWidget* window)
    : run_(run),
      texts_(texts),
      dialogs_(dialogs),
      opener_(opener),
      window_(window),
      interface_thread_(QThread::currentThread()),
      receiver_(std::make_unique<QObject>()) {}

QtJobHost::~QtJobHost() {
  Detach();
}

void QtJobHost::Detach() {
  std::unique_ptr<QObject> receiver;
  {
    std::lock_guard lock(receiver_mutex_);
    // Taking the receiver under the lock means a Post or Ask either queues before Detach or finds
    // it null. A second Detach, as the destructor does after ConversionRun's own call, finds it
    // null and does nothing.
    receiver = std::move(receiver_);
  }
  // Deleted outside the lock: a waiting question's promise breaks here.
}

void QtJobHost::SetStatusProgressBar(QProgressBar* bar) {
  status_bar_ = bar;
}

void QtJobHost::SetProgressWindow(ProgressWindow* window) {
  progress_window_ = window;
}

QWidget* QtJobHost::DialogParent() const {
  // progress_window_ is a QPointer, so once that window is gone questions fall back to the main
  // window.
  if (progress_window_) return progress_window_;
  return window_;
}

void QtJobHost::Post(std::function<void()> show) {
  if (OnInterfaceThread()) {
    show();
    return;
  }
  std::lock_guard lock(receiver_mutex_);
  // After Detach, updates are dropped without notice.
  if (receiver_) QMetaObject::invokeMethod(receiver_.get(), std::move(show), Qt::QueuedConnection);
}

TargetExistsAnswer QtJobHost::AskTargetExists(std::string_view target_path, bool batch) {
  // Only an exact match of the whole path skips the question, and an empty replaceable_ never
  // matches. In a batch the reply is OverwriteAll rather than Overwrite.
  if (!replaceable_.empty() && target_path == replaceable_) {
    return batch ? TargetExistsAnswer::OverwriteAll : TargetExistsAnswer::Overwrite;
  }
  const QString target = ToQt(target_path);
  // A host detached before the answer came gives Cancel.
  return Ask([&] { return dialogs_.AskTargetExists(DialogParent(), target, batch); })
      .value_or(TargetExistsAnswer::Cancel);
}

std::optional<std::string> QtJobHost::AskNewTargetName(std::string_view,
                                                       std::string_view bare_name) {
  const QString bare = ToQt(bare_name);
  const auto name = Ask([&] { return dialogs_.AskNewTargetName(DialogParent(), bare); });
  // A dropped question (outer empty) and a declined dialog (inner empty) both give no name.
  if (!name || !*name) return std::nullopt;
  return ToStd(**name);
}

void QtJobHost::ReportError(std::string_view message) {
  const QString text = ToQt(message);
  // The worker waits until the message has been read, as it would on the
  // window's own thread. During a batch it shows over the progress window,
  // which stays on top and would hide it.
  (void)Ask([&] {
    dialogs_.ShowError(DialogParent(),
                       window_ != nullptr ? window_->windowTitle() : QString("Vellicor"), text);
    return true;
  });
}

void QtJobHost::SetBatchCaption(int file_number, int file_count) {
  Post([this, file_number, file_count] {
    if (progress_window_) progress_window_->SetCaption(file_number, file_count);
  });
}

void QtJobHost::SetSourceLabel(std::string_view source_path) {
  // The path is converted to a QString here, on the worker's side, because the string_view may be
  // gone by the time the queued lambda runs.
  Post([this, path = ToQt(source_path)] {
    if (progress_window_) progress_window_->SetSource(path);
  });
}

void QtJobHost::SetTargetLabel(std::string_view target_path) {
  Post([this, path = ToQt(target_path)] {
    if (progress_window_) progress_window_->SetTarget(path);
  });
}

void QtJobHost::SetTotalProgress(int percent) {
  Post([this, percent] {
    if (progress_window_) progress_window_->SetTotalProgress(percent);
  });
}

void QtJobHost::OpenInBrowser(std::string_view file_path) {
  Post([this, path = ToQt(file_path)] {
    // Without a handler, a failed open is ignored.
    if (!opener_.OpenFile(path) && open_failed_) open_failed_(path);
  });
}

void QtJobHost::SetStatusProgress(int percent) {
  Post([this, percent] {
    // Out-of-range values are clamped before they reach the bar, e.g. 130 shows as 100 and -5 as
    // 0.
    if (status_bar_) status_bar_->setValue(qBound(0, percent, 100));
  });
}

void QtJobHost::SetFileProgress(int percent) {
  Post([this, percent] {
    if (progress_window_) progress_window_->SetFileProgress(percent);
  });
}

void QtJobHost::ProcessPendingEvents() {
  // A worker has nothing to let through: the window runs its own events.
  if (OnInterfaceThread()) QCoreApplication::processEvents();
}

}  // namespace vellicor

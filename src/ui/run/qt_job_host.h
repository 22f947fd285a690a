#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "i18n/interface_texts.h"
#include "jobs/job_host.h"

class QProgressBar;
class QWidget;

namespace vellicor {

class DesktopOpener;
class ProgressWindow;
class UserDialogs;

// The desktop program's side of a job. The job runs on a worker thread and
// calls the host from there: progress goes to the status bar's bar (Single
// File) or the progress window (Files List) by posting to the interface
// thread; a question (the target exists, a new name, an error to show) is
// asked there while the worker waits for the answer. Called on the interface
// thread itself (the template check at start-up), the host acts directly.
// Stop and Cancel do not pass through the host: the window raises the run's
// flags, which the engine's check points read.
class QtJobHost : public JobHost {
 public:
  // Create and destroy the host on the interface thread.
  QtJobHost(RunContext& run, const InterfaceTexts& texts, UserDialogs& dialogs,
            DesktopOpener& opener, QWidget* window);
  ~QtJobHost() override;

  // Where the progress of this run goes; either may be null.
  void SetStatusProgressBar(QProgressBar* bar);
  void SetProgressWindow(ProgressWindow* window);
  // Called on the interface thread with the file that OpenInBrowser could
  // not hand to any program.
  void SetOpenFailedHandler(std::function<void(const QString&)> handler) {
    open_failed_ = std::move(handler);
  }

  // `target` is the file the window's last run wrote: when the run finds it
  // there, it is replaced without the question (a conversion of a save).
  void AllowReplacing(std::string target) { replaceable_ = std::move(target); }

  // Interface thread: from now on nothing reaches the window any more, and a
  // question that is waiting for its answer gets "cancelled" (Cancel, no new
  // name), so a worker that waits for one goes on and can be joined.
  void Detach();

  RunContext& Context() override { return run_; }
  const InterfaceTexts& Texts() const override { return texts_; }
  TargetExistsAnswer AskTargetExists(std::string_view target_path, bool batch) override;
  std::optional<std::string> AskNewTargetName(std::string_view target_path,
                                              std::string_view bare_name) override;
  void ReportError(std::string_view message) override;
  void SetBatchCaption(int file_number, int file_count) override;
  void SetSourceLabel(std::string_view source_path) override;
  void SetTargetLabel(std::string_view target_path) override;
  void SetTotalProgress(int percent) override;
  void OpenInBrowser(std::string_view file_path) override;

  void SetStatusProgress(int percent) override;
  void SetFileProgress(int percent) override;
  void ProcessPendingEvents() override;

 private:
  // The owner of a question: the progress window during a batch run.
  QWidget* DialogParent() const;

  bool OnInterfaceThread() const { return QThread::currentThread() == interface_thread_; }

  // Runs `show` on the interface thread without waiting for it.
  void Post(std::function<void()> show);

  // Runs `question` on the interface thread and waits for its answer;
  // nothing when the host was detached before it could be answered.
  template <typename Question>
  auto Ask(Question question) -> std::optional<decltype(question())>;

  RunContext& run_;
  const InterfaceTexts& texts_;
  UserDialogs& dialogs_;
  DesktopOpener& opener_;
  QWidget* window_;
  QThread* interface_thread_;
  QPointer<QProgressBar> status_bar_;
  QPointer<ProgressWindow> progress_window_;
  std::function<void(const QString&)> open_failed_;
  std::string replaceable_;

  // Receives what the worker posts; deleting it drops whatever is still
  // queued, which breaks the promise of a waiting question.
  std::mutex receiver_mutex_;
  std::unique_ptr<QObject> receiver_;
};

template <typename Question>
auto QtJobHost::Ask(Question question) -> std::optional<decltype(question())> {
  using Answer = decltype(question());
  if (OnInterfaceThread()) return question();
  auto promise = std::make_shared<std::promise<Answer>>();
  std::future<Answer> answer = promise->get_future();
  {
    std::lock_guard lock(receiver_mutex_);
    if (!receiver_) return std::nullopt;
    QMetaObject::invokeMethod(
        receiver_.get(),
        [promise = std::move(promise), question] { promise->set_value(question()); },
        Qt::QueuedConnection);
  }
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return std::nullopt;  // dropped unanswered: the window is going away
  }
}

}  // namespace vellicor

#pragma once

#include <QPointer>
#include <functional>

#include "i18n/interface_texts.h"
#include "jobs/job_host.h"

class QProgressBar;
class QWidget;

namespace vellicor {

class DesktopOpener;
class ProgressWindow;
class UserDialogs;

// The desktop program's side of a job: questions go to the user's dialogs,
// progress to the status bar's bar (Single File) or the progress window
// (Files List), and pending events run on the one UI thread while a job
// works, which is how Stop and Cancel reach it.
class QtJobHost : public JobHost {
 public:
  QtJobHost(RunContext& run, const InterfaceTexts& texts, UserDialogs& dialogs,
            DesktopOpener& opener, QWidget* window);

  // Where the progress of this run goes; either may be null.
  void SetStatusProgressBar(QProgressBar* bar);
  void SetProgressWindow(ProgressWindow* window);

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

  RunContext& run_;
  const InterfaceTexts& texts_;
  UserDialogs& dialogs_;
  DesktopOpener& opener_;
  QWidget* window_;
  QPointer<QProgressBar> status_bar_;
  QPointer<ProgressWindow> progress_window_;
};

}  // namespace vellicor

/*
 * Adapts the job interface to the desktop program: questions and errors go to UserDialogs, labels
 * and progress to the progress window or status bar when set, and file opening to the
 * DesktopOpener. Text crosses from std::string_view to QString as UTF-8. The progress widgets are
 * held by QPointer, so a destroyed window or bar reads as null and later calls do nothing.
 */
#include "ui/qt_job_host.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

#include "platform/desktop_opener.h"
#include "platform/system_info.h"
#include "ui/progress_window.h"
#include "ui/user_dialogs.h"

namespace vellicor {
namespace {

QString FromView(std::string_view text) {
  // The size is passed because a string_view need not end in a NUL.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtJobHost::QtJobHost(RunContext& run, const InterfaceTexts& texts, UserDialogs& dialogs,
                     DesktopOpener& opener, QWidget* window)
    : run_(run), texts_(texts), dialogs_(dialogs), opener_(opener), window_(window) {}

void QtJobHost::SetStatusProgressBar(QProgressBar* bar) {
  status_bar_ = bar;
}

void QtJobHost::SetProgressWindow(ProgressWindow* window) {
  progress_window_ = window;
}

QWidget* QtJobHost::DialogParent() const {
  // With no progress window the main window owns the question, and it may be null.
  if (progress_window_) return progress_window_;
  return window_;
}

TargetExistsAnswer QtJobHost::AskTargetExists(std::string_view target_path, bool batch) {
  return dialogs_.AskTargetExists(DialogParent(), FromView(target_path), batch);
}

std::optional<std::string> QtJobHost::AskNewTargetName(std::string_view target_path,
                                                       std::string_view bare_name) {
  const auto name = dialogs_.AskNewTargetName(DialogParent(), FromView(bare_name));
  // A dismissed dialog gives no name and becomes nullopt; otherwise the name is converted with
  // ToStd.
  if (!name) return std::nullopt;
  return ToStd(*name);
}

void QtJobHost::ReportError(std::string_view message) {
  // Errors always go to the main window, even during a batch, titled with its window title, or
  // with the program name when there is no window.
  dialogs_.ShowError(window_, window_ != nullptr ? window_->windowTitle() : QString("Vellicor"),
                     FromView(message));
}

void QtJobHost::SetBatchCaption(int file_number, int file_count) {
  if (progress_window_) progress_window_->SetCaption(file_number, file_count);
}

void QtJobHost::SetSourceLabel(std::string_view source_path) {
  if (progress_window_) progress_window_->SetSource(FromView(source_path));
}

void QtJobHost::SetTargetLabel(std::string_view target_path) {
  if (progress_window_) progress_window_->SetTarget(FromView(target_path));
}

void QtJobHost::SetTotalProgress(int percent) {
  if (progress_window_) progress_window_->SetTotalProgress(percent);
}

void QtJobHost::OpenInBrowser(std::string_view file_path) {
  opener_.OpenFile(FromView(file_path));
}

void QtJobHost::SetStatusProgress(int percent) {
  // Clamped to 0..100: 130 shows as 100, -5 as 0.
  if (status_bar_) status_bar_->setValue(qBound(0, percent, 100));
}

void QtJobHost::SetFileProgress(int percent) {
  if (progress_window_) progress_window_->SetFileProgress(percent);
}

void QtJobHost::ProcessPendingEvents() {
  QCoreApplication::processEvents();
}

}  // namespace vellicor

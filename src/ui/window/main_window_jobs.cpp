// Start Conversion and the jobs of the four pages.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>
#include <memory>
#include <utility>

#include "jobs/editor_conversion.h"
#include "jobs/files_list_job.h"
#include "jobs/single_file_job.h"
#include "platform/qt_strings.h"
#include "ui/access/announcements.h"
#include "ui/common/qt_texts.h"
#include "ui/dialogs/progress_window.h"
#include "ui/pages/editor_page.h"
#include "ui/pages/files_list_page.h"
#include "ui/pages/single_file_page.h"
#include "ui/pages/text_editor.h"
#include "ui/run/conversion_run.h"
#include "ui/run/job_runner.h"
#include "ui/window/main_window.h"
#include "ui/window/window_status.h"

namespace vellicor {

void MainWindow::StartConversion() {
  // Start is disabled during a run; a shortcut queued before that cannot
  // start a second one either.
  if (runner_->IsRunning()) return;
  const Page page = CurrentPage();
  ConversionRun& job = runner_->Begin(ModeOfPage(page));
  commands_.OnRunStarted();
  // The window stays usable while the worker converts: the pointer says
  // "busy", not "wait".
  setCursor(Qt::BusyCursor);

  const InterfaceTexts& texts = services_.texts;
  const QString converting = Tr(texts, Text::kConverting) + " ";
  switch (page) {
    case Page::FilesList:
      status_->Set(StatusPart::kNotice,
                   converting + FormatQtMessage(Tr(texts, Text::kTextFilesCount),
                                                QString::number(files_list_page_->Rows().size())));
      RunFilesListJob(job);
      break;
    case Page::SingleFile:
      status_->Set(StatusPart::kNotice, converting + single_file_page_->SourcePath());
      RunSingleFileJob(job);
      break;
    case Page::TextBlock:
      status_->Set(StatusPart::kNotice, converting + Tr(texts, Text::kTextBlockTab));
      RunEditorJob(*text_block_page_, job);
      break;
    case Page::Table:
      status_->Set(StatusPart::kNotice, converting + Tr(texts, Text::kTableToHtmlTab));
      RunEditorJob(*table_page_, job);
      break;
  }
}

void MainWindow::OnRunFinished() {
  // What became of the run: a browser that could not be started, a stop,
  // the run's own notice; else the files list shows its count again.
  QString notice = std::exchange(run_notice_, QString());
  const bool stopped = run_.StopRequested || run_.ProgressCancelled;
  if (stopped) notice = Tr(services_.texts, Text::kRunStopped);
  if (!open_failure_.isEmpty()) notice = std::exchange(open_failure_, QString());
  if (notice.isEmpty() && CurrentPage() == Page::FilesList) notice = files_list_page_->Summary();
  status_->Set(StatusPart::kNotice, notice);
  if (stopped) status_->ProgressBar()->setValue(0);
  // What the status bar says about the run is read out too.
  Announce(this, StatusText(StatusPart::kNotice));
  unsetCursor();
  commands_.OnRunFinished();
  run_.ConversionMode = ModeOfPage(CurrentPage());
  emit conversionFinished();
  if (close_pending_) close();
}

// Converts the input editor's text on the worker and shows the HTML in the
// output editor; a conversion that fails is reported and shows nothing.
void MainWindow::RunEditorJob(EditorPage& page, ConversionRun& job) {
  page.CopyChoicesTo(job.run);
  TextEditor* output = page.Output();
  output->clear();
  auto html = std::make_shared<std::string>();
  runner_->Start(
      [&job, html, mode = page.Mode(), text = page.Input()->TextForEngine()] {
        const EngineContext context{job.settings, job.run, job.host};
        *html = ConvertEditorText(mode, text, context, job.texts,
                                  [&job](const std::string& line) { job.host.ReportError(line); });
      },
      [this, html, output] {
        output->SetEngineText(*html);
        output->setFocus();
        output->selectAll();
        if (settings_.AutoCopyToClipboard) {
          QClipboard* clipboard = QGuiApplication::clipboard();
          clipboard->setText(QString());
          if (output->HasText()) clipboard->setText(output->RawText());
          status_->Set(StatusPart::kNotice, Tr(services_.texts, Text::kCopiedToClipboard));
          clipboard_notice_timer_->start();
        }
        commands_.OnResultShown();
      });
}

void MainWindow::RunSingleFileJob(ConversionRun& job) {
  job.host.SetStatusProgressBar(status_->ProgressBar());
  job.host.SetOpenFailedHandler(
      [this](const QString& path) { open_failure_ = CannotOpenMessage(services_.texts, path); });
  const bool save = std::exchange(converting_save_, false);
  if (save) {
    // The target this window wrote is replaced without asking; the page
    // shown in the browser is reloaded there, not opened once more.
    if (single_file_page_->OutputReady()) {
      job.host.AllowReplacing(ToStd(single_file_page_->TargetPath()));
    }
    job.settings.Browse = false;
  }
  auto result = std::make_shared<SingleFileResult>();
  runner_->Start(
      [&job, result, source = ToStd(single_file_page_->SourcePath()),
       target = ToStd(single_file_page_->TargetPath())] {
        *result = vellicor::RunSingleFileJob(job.host, job.settings, source, target);
      },
      [this, result, save] {
        const QString written = single_file_page_->ShowRunResult(*result);
        if (!written.isEmpty()) {
          run_notice_ = save ? FormatQtMessage(Tr(services_.texts, Text::kConvertedAgain),
                                               single_file_page_->SourcePath())
                             : WrittenNotice() + written;
        }
        commands_.OnSingleFileRunEnded(single_file_page_->OutputViewable());
      });
}

void MainWindow::RunFilesListJob(ConversionRun& job) {
  // The rows as listed: later changes to the list do not reach the run.
  const auto listed = files_list_page_->Rows();
  std::vector<FilesListRow> rows(listed.begin(), listed.end());

  job.progress_window = std::make_unique<ProgressWindow>(services_.texts, this);
  ProgressWindow& progress = *job.progress_window;
  connect(&progress, &ProgressWindow::cancelled, this, [this] { runner_->Stop(true); });
  connect(&progress, &ProgressWindow::stopRequested, this, [this] { runner_->Stop(false); });
  progress.ShowCentredOn(this);
  job.host.SetProgressWindow(&progress);
  auto result = std::make_shared<JobResult>();
  runner_->Start(
      [&job, result, rows = std::move(rows)] {
        *result = vellicor::RunFilesListJob(job.host, job.settings, rows);
      },
      [this, &progress, result] {
        // The progress window goes with the run; the main window takes the
        // focus back.
        progress.hide();
        activateWindow();
        run_notice_ = RunSummary(*result);
      });
}

QString MainWindow::RunSummary(const JobResult& result) const {
  const QLocale locale;
  const auto number = [&locale](std::size_t n) { return locale.toString(qulonglong{n}); };
  return FillQtMessage(
      Tr(services_.texts, Text::kRunSummary),
      {number(result.converted), number(result.skipped), number(result.failures.size())});
}

}  // namespace vellicor

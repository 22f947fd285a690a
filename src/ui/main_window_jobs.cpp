// Start Conversion and the jobs of the four pages.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <utility>

#include "engine/convert.h"
#include "jobs/editor_conversion.h"
#include "jobs/files_list_job.h"
#include "jobs/single_file_job.h"
#include "platform/desktop_opener.h"
#include "platform/native/memory_tuning.h"
#include "platform/system_info.h"
#include "text/paths.h"
#include "ui/conversion_run.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/qt_job_host.h"
#include "ui/text_editor.h"
#include "ui/user_dialogs.h"

namespace vellicor {

void MainWindow::StartConversion() {
  // Start is disabled during a run; a shortcut queued before that cannot
  // start a second one either.
  if (converting_) return;
  converting_ = true;
  start_conversion_->setEnabled(false);
  stop_conversion_->setEnabled(true);
  // The window stays usable while the worker converts: the pointer says
  // "busy", not "wait".
  setCursor(Qt::BusyCursor);
  run_.StopRequested = false;
  run_.ProgressCancelled = false;

  // The run keeps the mode it started with, whatever page is shown meanwhile.
  const Page page = CurrentPage();
  run_.ConversionMode = static_cast<ConversionMode>(page);
  active_run_ = std::make_unique<ConversionRun>(settings_, run_, services_.texts, services_.dialogs,
                                                services_.opener, this);
  const QString converting = Tr(services_.texts, Text::kConverting);
  switch (page) {
    case Page::FilesList:
      SetStatus(0, converting + " " + QString::number(files_list_view_->topLevelItemCount()) +
                       " Text Files.");
      RunFilesListJob();
      break;
    case Page::SingleFile:
      SetStatus(0, converting + " " + input_file_edit_->text());
      RunSingleFileJob();
      break;
    case Page::TextBlock:
      SetStatus(0, converting + " Text Block");
      RunTextBlockJob();
      break;
    case Page::Table:
      SetStatus(0, converting + " Table to HTML");
      RunTableJob();
      break;
  }
}

void MainWindow::RunInBackground(std::function<void()> work, std::function<void()> finish) {
  active_run_->finish = std::move(finish);
  active_run_->task =
      std::make_unique<BackgroundTask>(std::move(work), this, [this] { FinishConversion(); });
}

void MainWindow::FinishConversion() {
  if (!active_run_) return;
  active_run_->task->Wait();
  active_run_->finish();
  // What the run ended with shows in the window's own values: the flags, and
  // a template that a template error switched off.
  const ConversionRun& ended = *active_run_;
  run_.StopRequested = static_cast<bool>(ended.run.StopRequested);
  run_.ProgressCancelled = static_cast<bool>(ended.run.ProgressCancelled);
  if (ended.settings.Template != ended.settings_at_start.Template ||
      ended.settings.TemplateFile != ended.settings_at_start.TemplateFile) {
    settings_.Template = ended.settings.Template;
    settings_.TemplateFile = ended.settings.TemplateFile;
  }
  active_run_.reset();

  SetStatus(0, std::exchange(run_notice_, QString()));
  // The files list shows its count again once the run text goes.
  if (CurrentPage() == Page::FilesList) UpdateListStatus();
  unsetCursor();
  start_conversion_->setEnabled(true);
  stop_conversion_->setEnabled(false);
  converting_ = false;
  run_.ConversionMode = static_cast<ConversionMode>(CurrentPage());
  ReleaseFreedMemory();
  emit conversionFinished();
  if (close_pending_) close();
}

void MainWindow::StopRun(bool cancel) {
  RunFlag& flag = cancel ? run_.ProgressCancelled : run_.StopRequested;
  flag = true;
  if (!active_run_) return;
  (cancel ? active_run_->run.ProgressCancelled : active_run_->run.StopRequested) = true;
}

void MainWindow::RunTextBlockJob() {
  active_run_->run.TransformToCombo = transform_to_combo_->currentIndex();
  active_run_->run.AutodetectCombo = autodetect_combo_->currentIndex();
  RunEditorJob(ConversionMode::TextBlock, text_block_input_editor_, text_block_output_editor_);
}

void MainWindow::RunTableJob() {
  active_run_->run.SeparatorCombo = separator_combo_->currentIndex();
  active_run_->run.VisibleBorderCheck = visible_border_check_->isChecked();
  RunEditorJob(ConversionMode::TableToHtml, table_input_editor_, table_output_editor_);
}

// Converts the input editor's text on the worker and shows the HTML in the
// output editor; a conversion that fails is reported and shows nothing.
void MainWindow::RunEditorJob(ConversionMode mode, TextEditor* input, TextEditor* output) {
  output->clear();
  ConversionRun& job = *active_run_;
  auto html = std::make_shared<std::string>();
  RunInBackground(
      [&job, html, mode, text = input->TextForEngine()] {
        const EngineContext context{job.settings, job.run, job.host};
        *html = ConvertEditorText(mode, text, context,
                                  [&job](const std::string& line) { job.host.ReportError(line); });
      },
      [this, html, output] {
        output->SetEngineText(*html);
        FinishEditorJob(output);
      });
}

void MainWindow::FinishEditorJob(TextEditor* output) {
  output->setFocus();
  output->selectAll();
  if (settings_.AutoCopyToClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString());
    if (output->HasText()) clipboard->setText(output->RawText());
    SetStatus(0, Tr(services_.texts, Text::kCopiedToClipboard));
    clipboard_notice_timer_->start();
  }
  cut_->setEnabled(true);
  copy_->setEnabled(true);
  delete_->setEnabled(true);
}

void MainWindow::RunSingleFileJob() {
  ConversionRun& job = *active_run_;
  job.host.SetStatusProgressBar(status_progress_bar_);
  auto result = std::make_shared<SingleFileResult>();
  RunInBackground(
      [&job, result, source = ToStd(input_file_edit_->text()), target = ToStd(SingleFileTarget())] {
        *result = vellicor::RunSingleFileJob(job.host, job.settings, source, target);
      },
      [this, result] {
        // The field shows the target as renamed; setting it clears the ready
        // flag, so the flag follows.
        output_file_edit_->setText(ToQt(result->target_path));
        if (result->output_ready) {
          single_output_ready_ = true;
          run_notice_ = kWrittenNotice + ToQt(std::string(FileNamePart(result->target_path)));
        } else if (!result->failures.empty() || result->end == JobEnd::TemplateFailed) {
          // An older output must not be shown as if it were the result.
          single_output_ready_ = false;
        }
        view_output_->setEnabled(single_output_ready_ &&
                                 QFileInfo(output_file_edit_->text()).isFile());
      });
}

void MainWindow::RunFilesListJob() {
  std::vector<FilesListRow> rows;
  rows.reserve(static_cast<std::size_t>(files_list_view_->topLevelItemCount()));
  for (int i = 0; i < files_list_view_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = files_list_view_->topLevelItem(i);
    bool is_number = false;
    const qulonglong size = item->text(kListSizeColumn).toULongLong(&is_number);
    rows.push_back({ToStd(item->text(kListNameColumn)), ToStd(item->text(kListPathColumn)),
                    is_number ? size : 0, ToStd(item->text(kListTypeColumn))});
  }

  ConversionRun& job = *active_run_;
  job.progress_window = std::make_unique<ProgressWindow>(services_.texts, this);
  ProgressWindow& progress = *job.progress_window;
  connect(&progress, &ProgressWindow::cancelled, this, [this] { StopRun(true); });
  connect(&progress, &ProgressWindow::stopRequested, this, [this] { StopRun(false); });
  progress.ShowCentredOn(this);
  job.host.SetProgressWindow(&progress);
  RunInBackground(
      [&job, rows = std::move(rows)] {
        (void)vellicor::RunFilesListJob(job.host, job.settings, rows);
      },
      [this] {
        // The progress window goes with the run; the main window takes the
        // focus back.
        active_run_->progress_window->hide();
        activateWindow();
      });
}

MainWindow::~MainWindow() {
  // A run still going when the window goes (the program ends without a close
  // request) is stopped and waited for; nothing it uses goes away under it.
  if (active_run_) {
    StopRun(false);
    active_run_.reset();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (converting_) {
    // Stop the run first; the window closes as soon as it has returned, so
    // nothing it still uses goes away under it.
    StopRun(false);
    close_pending_ = true;
    event->ignore();
    return;
  }
  if (!closed_) {
    closed_ = true;
    emit closing();
  }
  event->accept();
}

}  // namespace vellicor

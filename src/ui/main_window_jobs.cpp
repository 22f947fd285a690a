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
#include <utility>

#include "engine/convert.h"
#include "engine/table.h"
#include "jobs/files_list_job.h"
#include "jobs/single_file_job.h"
#include "platform/desktop_opener.h"
#include "platform/native/memory_tuning.h"
#include "platform/system_info.h"
#include "text/paths.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/qt_job_host.h"
#include "ui/text_editor.h"
#include "ui/user_dialogs.h"


namespace vellicor {
namespace {

// Splits an editor text (CR LF line ends) into the rows of a table: CR LF or
// a lone CR ends a row, a lone LF stays inside it.
std::vector<std::string> SplitRows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    rows.emplace_back(text, start, i - start);
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) rows.emplace_back(text, start);
  return rows;
}

}  // namespace

void MainWindow::StartConversion() {
  // Start is disabled during a run; a shortcut queued before that cannot
  // start a second one either.
  if (converting_) return;
  converting_ = true;
  start_conversion_->setEnabled(false);
  stop_conversion_->setEnabled(true);
  setCursor(Qt::WaitCursor);
  run_.StopRequested = false;
  run_.ProgressCancelled = false;

  // The run keeps the mode it started with, whatever page is shown meanwhile.
  const Page page = CurrentPage();
  run_.ConversionMode = static_cast<ConversionMode>(page);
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

  SetStatus(0, std::exchange(run_notice_, QString()));
  // The files list shows its count again once the run text goes.
  if (CurrentPage() == Page::FilesList) UpdateListStatus();
  unsetCursor();
  start_conversion_->setEnabled(true);
  stop_conversion_->setEnabled(false);
  converting_ = false;
  run_.ConversionMode = static_cast<ConversionMode>(CurrentPage());
  ReleaseFreedMemory();
  if (close_pending_) close();
}

void MainWindow::RunTextBlockJob() {
  text_block_output_editor_->clear();
  run_.TransformToCombo = transform_to_combo_->currentIndex();
  run_.AutodetectCombo = autodetect_combo_->currentIndex();
  QtJobHost host(run_, services_.texts, services_.dialogs, services_.opener, this);
  const EngineContext context{settings_, run_, host};
  // The title has no effect on a Text Block conversion, which yields the
  // body alone.
  const std::string html =
      ConvertText("Text Block", text_block_input_editor_->TextForEngine(), context);
  text_block_output_editor_->SetEngineText(html);
  FinishEditorJob(text_block_output_editor_);
}

void MainWindow::RunTableJob() {
  table_output_editor_->clear();
  run_.SeparatorCombo = separator_combo_->currentIndex();
  run_.VisibleBorderCheck = visible_border_check_->isChecked();
  QtJobHost host(run_, services_.texts, services_.dialogs, services_.opener, this);
  const EngineContext context{settings_, run_, host};
  const std::string html = ConvertTable(SplitRows(table_input_editor_->TextForEngine()), context);
  table_output_editor_->SetEngineText(html);
  FinishEditorJob(table_output_editor_);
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
  QtJobHost host(run_, services_.texts, services_.dialogs, services_.opener, this);
  host.SetStatusProgressBar(status_progress_bar_);
  const SingleFileResult result = vellicor::RunSingleFileJob(
      host, settings_, ToStd(input_file_edit_->text()), ToStd(SingleFileTarget()));
  // The field shows the target as renamed; setting it clears the ready flag,
  // so the flag follows.
  output_file_edit_->setText(ToQt(result.target_path));
  if (result.output_ready) {
    single_output_ready_ = true;
    run_notice_ = kWrittenNotice + ToQt(std::string(FileNamePart(result.target_path)));
  } else if (!result.failures.empty() || result.end == JobEnd::TemplateFailed) {
    // An older output must not be shown as if it were the result.
    single_output_ready_ = false;
  }
  view_output_->setEnabled(single_output_ready_ && QFileInfo(output_file_edit_->text()).isFile());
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

  ProgressWindow progress(services_.texts, this);
  connect(&progress, &ProgressWindow::cancelled, this, [this] { run_.ProgressCancelled = true; });
  connect(&progress, &ProgressWindow::stopRequested, this, [this] { run_.StopRequested = true; });
  progress.ShowCentredOn(this);
  QtJobHost host(run_, services_.texts, services_.dialogs, services_.opener, this);
  host.SetProgressWindow(&progress);
  (void)vellicor::RunFilesListJob(host, settings_, rows);
  // The window goes with this scope; the main window takes the focus back.
  progress.hide();
  activateWindow();
}


void MainWindow::closeEvent(QCloseEvent* event) {
  if (converting_) {
    // Stop the run first; the window closes as soon as it has returned, so
    // nothing it still uses goes away under it.
    run_.StopRequested = true;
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

// Page updates, command states and the event rules that keep them current.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "platform/system_info.h"
#include "ui/main_window.h"
#include "ui/text_editor.h"

namespace vellicor {
namespace {

// Counts only non-empty text; a clipboard holding no text leaves Paste disabled.
bool ClipboardHasText() {
  return !QGuiApplication::clipboard()->text().isEmpty();
}

bool IsTextPage(Page page) {
  return page == Page::TextBlock || page == Page::Table;
}

}  // namespace

// The tab index is cast straight to Page, so the enum's order must match the tab order (0 Single
// File to 3 Table); SwitchPage's modular step relies on the same mapping.
Page MainWindow::CurrentPage() const {
  return static_cast<Page>(mode_tabs_->currentIndex());
}

void MainWindow::SelectPage(Page page) {
  if (CurrentPage() == page) {
    UpdatePage();
  } else {
    mode_tabs_->setCurrentIndex(static_cast<int>(page));  // the change runs UpdatePage
  }
}

// The part is an unchecked index into status_parts_: here 0 carries notices, 2 and 3 the NUM and
// INS/OVR indicators, 4 the encoding.
void MainWindow::SetStatus(int part, const QString& text) {
  status_parts_[part]->setText(text);
}

QString MainWindow::StatusText(int part) const {
  return status_parts_[part]->text();
}

TextEditor* MainWindow::InputEditorOfPage() const {
  if (CurrentPage() == Page::TextBlock) return text_block_input_editor_;
  if (CurrentPage() == Page::Table) return table_input_editor_;
  return nullptr;
}

TextEditor* MainWindow::OutputEditorOfPage() const {
  if (CurrentPage() == Page::TextBlock) return text_block_output_editor_;
  if (CurrentPage() == Page::Table) return table_output_editor_;
  return nullptr;
}

// Pairs each editor with the other editor of its page; any other editor gives nullptr.
TextEditor* MainWindow::PartnerOf(TextEditor* editor) const {
  if (editor == text_block_input_editor_) return text_block_output_editor_;
  if (editor == text_block_output_editor_) return text_block_input_editor_;
  if (editor == table_input_editor_) return table_output_editor_;
  if (editor == table_output_editor_) return table_input_editor_;
  return nullptr;
}

TextEditor* MainWindow::FocusedEditor() const {
  for (TextEditor* editor : {text_block_input_editor_, text_block_output_editor_,
                             table_input_editor_, table_output_editor_}) {
    if (editor->hasFocus()) return editor;
  }
  return nullptr;
}

int MainWindow::FlavourIndex() const {
  return flavour_combo_->currentIndex();
}

void MainWindow::SetFlavourIndex(int index) {
  flavour_combo_->setCurrentIndex(index);
}

// Focuses the main control of the start page; InputEditorOfPage is non-null in the text cases
// because the page is already known to be a text page.
void MainWindow::FinishStartup() {
  const Page page = CurrentPage();
  if (page != Page::FilesList) SetStatus(0, " ");
  switch (page) {
    case Page::SingleFile:
      input_file_edit_->setFocus();
      break;
    case Page::FilesList:
      files_list_view_->setFocus();
      break;
    case Page::TextBlock:
    case Page::Table:
      InputEditorOfPage()->setFocus();
      break;
  }
  if (page == Page::SingleFile || page == Page::FilesList) {
    for (int part : {0, 2, 3}) SetStatus(part, " ");
    SetStatus(4, Tr(services_.texts, Text::kEncodingLabel) + " " + ToQt(settings_.Encoding));
  }
}

// Runs on each page change, directly from SelectPage or through the tab switch, and recomputes the
// commands before touching the status bar.
void MainWindow::UpdatePage() {
  const Page page = CurrentPage();
  // A running job keeps the mode it started with; StartConversion takes the
  // shown page's mode when it returns.
  if (!converting_) run_.ConversionMode = static_cast<ConversionMode>(page);
  SetEnabledCommands();

  status_progress_bar_->setVisible(page == Page::SingleFile);
  const QString encoding =
      Tr(services_.texts, Text::kEncodingLabel) + " " + ToQt(settings_.Encoding);
  switch (page) {
    case Page::SingleFile:
      SetStatus(0, " ");
      SetStatus(2, " ");
      SetStatus(3, " ");
      SetStatus(4, encoding);
      break;
    case Page::FilesList:
      UpdateListStatus();
      SetStatus(2, " ");
      SetStatus(3, " ");
      SetStatus(4, encoding);
      break;
    case Page::TextBlock:
    case Page::Table:
      SetStatus(0, " ");
      SetStatus(4, " ");
      RefreshIndicators();
      InputEditorOfPage()->setFocus();
      break;
  }
}

// Sets a baseline from the page kind with every content-dependent command off, then enables what
// the page's content allows, and lets a running conversion override Start and Stop last. Example:
// Files List with 3 items, none selected, no run: Start on, Remove off.
void MainWindow::SetEnabledCommands() {
  const Page page = CurrentPage();
  const bool single = page == Page::SingleFile;
  const bool list = page == Page::FilesList;
  const bool text = IsTextPage(page);

  open_file_->setEnabled(single);
  save_file_as_->setEnabled(single);
  add_files_->setEnabled(list);
  add_folder_->setEnabled(list);
  remove_from_list_->setEnabled(false);
  start_conversion_->setEnabled(false);
  stop_conversion_->setEnabled(false);
  view_output_->setEnabled(false);
  cut_->setEnabled(false);
  copy_->setEnabled(false);
  delete_->setEnabled(false);
  paste_->setEnabled(text && ClipboardHasText());
  select_all_->setEnabled(list);
  word_wrap_->setEnabled(text);
  font_->setEnabled(text);

  if (single) {
    if (single_output_ready_ && QFileInfo(output_file_edit_->text()).isFile()) {
      view_output_->setEnabled(true);
    }
    if (QFileInfo(input_file_edit_->text()).isFile() && !output_file_edit_->text().isEmpty()) {
      start_conversion_->setEnabled(true);
    }
  } else if (list) {
    if (files_list_view_->topLevelItemCount() > 0) {
      start_conversion_->setEnabled(true);
      remove_from_list_->setEnabled(!files_list_view_->selectedItems().isEmpty());
    }
  } else if (InputEditorOfPage()->HasText()) {
    start_conversion_->setEnabled(true);
    cut_->setEnabled(true);
    copy_->setEnabled(true);
    delete_->setEnabled(true);
  }

  // While a run goes on (a page may be changed meanwhile), no second run can
  // start and the run can always be stopped.
  if (converting_) {
    start_conversion_->setEnabled(false);
    stop_conversion_->setEnabled(true);
  }
}

// All edit commands are cleared, Paste follows the clipboard, and the rest are enabled only if
// last_editor_ belongs to the shown page; an editor of the other text page enables nothing. Start
// is raised only for the input editor while idle.
void MainWindow::RefreshEditCommands() {
  if (!IsTextPage(CurrentPage())) return;
  for (QAction* action : {cut_, copy_, delete_, paste_, select_all_}) action->setEnabled(false);
  if (ClipboardHasText()) paste_->setEnabled(true);
  if (last_editor_ == nullptr) return;
  const bool input = last_editor_ == InputEditorOfPage();
  const bool output = last_editor_ == OutputEditorOfPage();
  if (!input && !output) return;
  if (last_editor_->HasSelection()) {
    cut_->setEnabled(true);
    copy_->setEnabled(true);
    delete_->setEnabled(true);
  }
  if (last_editor_->HasText()) {
    select_all_->setEnabled(true);
    if (input && !converting_) start_conversion_->setEnabled(true);
  }
}

// While idle, Start follows whether the input editor has text, so clearing it disables Start at
// once.
void MainWindow::OnEditorTextChanged(TextEditor* editor, bool is_input) {
  if (is_input && !converting_) start_conversion_->setEnabled(editor->HasText());
  last_editor_ = editor;
  // Typing keeps Select All (and its Ctrl+A) in step with the text.
  if (editor->hasFocus()) RefreshEditCommands();
}

// After a click in one editor, the partner's selection is collapsed by moving its cursor to the
// start, so Cut, Copy and Delete, which read last_editor_, match the clicked editor's selection.
void MainWindow::OnEditorMouseReleased(TextEditor* editor) {
  last_editor_ = editor;
  RefreshEditCommands();
  TextEditor* partner = PartnerOf(editor);
  if (partner != nullptr && partner->HasSelection()) {
    QTextCursor start = partner->textCursor();
    start.movePosition(QTextCursor::Start);
    partner->setTextCursor(start);
  }
}

// An edit of the output name means the named file may not be the one last written, so View Output
// stays off until single_output_ready_ is set again.
void MainWindow::OnOutputFileEdited() {
  single_output_ready_ = false;
  view_output_->setEnabled(false);
  // Start follows the field: an emptied name has nothing to write to.
  if (CurrentPage() == Page::SingleFile && !converting_) {
    start_conversion_->setEnabled(QFileInfo(input_file_edit_->text()).isFile() &&
                                  !output_file_edit_->text().isEmpty());
  }
  // Clears only a written notice in part 0, leaving other notices there.
  if (StatusText(0).startsWith(kWrittenNotice)) SetStatus(0, " ");
}

// Only the first Transform To entry, the paragraphs choice, uses Autodetect; any other entry
// disables the list and its label.
void MainWindow::OnTransformToChanged(int index) {
  autodetect_combo_->setEnabled(index == 0);
  autodetect_label_->setEnabled(index == 0);
}

void MainWindow::OnFlavourChanged(int index) {
  SetOutputFlavour(settings_, run_, index);
}

// Stops clipboard_notice_timer_ before the notice is shown, so that timer does not fire after it.
void MainWindow::OnClipboardNotice() {
  TextEditor* output = OutputEditorOfPage();
  if (output != nullptr) {
    QTextCursor start = output->textCursor();
    start.movePosition(QTextCursor::Start);
    output->setTextCursor(start);
  }
  clipboard_notice_timer_->stop();
  SetStatus(0, Tr(services_.texts, Text::kCopiedToClipboard));
}

// Runs queued after the tab bar has switched pages; only the Text Block page gets the focus back,
// and only in the editor last used on it.
void MainWindow::OnTabBarMouseReleased() {
  if (CurrentPage() == Page::TextBlock &&
      (last_editor_ == text_block_input_editor_ || last_editor_ == text_block_output_editor_)) {
    last_editor_->setFocus();
  }
}

// Never consumes an event itself: both branches only react, then the base filter decides. A press
// on a list row enables Remove and a press on empty space disables it; during a run this is
// skipped so Remove keeps the state SetEnabledCommands gave it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mode_tabs_->tabBar() && event->type() == QEvent::MouseButtonRelease) {
    // Let the tab bar switch pages first, then restore the editor focus.
    QMetaObject::invokeMethod(this, &MainWindow::OnTabBarMouseReleased, Qt::QueuedConnection);
  } else if (watched == files_list_view_->viewport() && event->type() == QEvent::MouseButtonPress &&
             !converting_) {
    const auto* press = static_cast<QMouseEvent*>(event);
    remove_from_list_->setEnabled(files_list_view_->itemAt(press->position().toPoint()) != nullptr);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vellicor

// The Edit, View and Help commands, Stop and View Output.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "platform/desktop_opener.h"
#include "platform/system_info.h"
#include "ui/editor_font.h"
#include "ui/help.h"
#include "ui/main_window.h"
#include "ui/product_addresses.h"
#include "ui/text_editor.h"
#include "ui/user_dialogs.h"

namespace vellicor {
// Only raises the flag; ScanFolder checks it before each folder it enters, so a scan ends at the
// next folder rather than at once.
void MainWindow::StopConversion() {
  run_.StopRequested = true;
}

void MainWindow::ViewOutputFile() {
  const QString path = output_file_edit_->text();
  // Nothing opens when the field is empty or names a folder or a missing file, because isFile is
  // false in each of these cases.
  if (QFileInfo(path).isFile()) services_.opener.OpenFile(path);
}

void MainWindow::CutText() {
  if (TextEditor* editor = FocusedEditor()) {
    // The clipboard is emptied before the selection check, so Cut with nothing selected leaves it
    // empty rather than still holding older text.
    QGuiApplication::clipboard()->setText(QString());
    if (editor->HasSelection()) editor->cut();
  }
  RefreshEditCommands();
}

void MainWindow::CopyText() {
  if (TextEditor* editor = FocusedEditor()) {
    // As in CutText, Copy with no selection leaves an empty clipboard.
    QGuiApplication::clipboard()->setText(QString());
    if (editor->HasSelection()) editor->copy();
  }
  RefreshEditCommands();
}

void MainWindow::PasteText() {
  if (TextEditor* editor = FocusedEditor()) {
    const QString text = QGuiApplication::clipboard()->text();
    // The selection is removed through a copy of the cursor that still edits the same document, so
    // the pasted text replaces it.
    editor->textCursor().removeSelectedText();
    editor->insertPlainText(text);
  }
  RefreshEditCommands();
}

void MainWindow::DeleteText() {
  // A selection is removed in either editor of the page even without focus, while a single
  // character is deleted only in the focused one; a missing editor is skipped.
  for (TextEditor* editor : {InputEditorOfPage(), OutputEditorOfPage()}) {
    if (editor == nullptr) continue;
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection()) {
      cursor.removeSelectedText();
    } else if (editor->hasFocus()) {
      cursor.deleteChar();  // nothing at the end of the text
    }
    // The cursor is written back so the caret shows where the deletion happened.
    editor->setTextCursor(cursor);
  }
  RefreshEditCommands();
}

void MainWindow::SelectAll() {
  // On the files list, Select All selects rows, enables Remove and returns before the editor
  // refresh, since no editor is involved.
  if (CurrentPage() == Page::FilesList) {
    files_list_view_->selectAll();
    remove_from_list_->setEnabled(true);
    files_list_view_->setFocus();
    return;
  }
  if (TextEditor* editor = FocusedEditor()) editor->selectAll();
  RefreshEditCommands();
}

void MainWindow::ToggleWordWrap() {
  // The check mark has flipped already; the editors keep their text, caret
  // and selection.
  const auto mode = word_wrap_->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
  // All four editors change, not only the shown page's, so switching pages keeps one wrap mode.
  for (TextEditor* editor : {text_block_input_editor_, text_block_output_editor_,
                             table_input_editor_, table_output_editor_}) {
    editor->setLineWrapMode(mode);
  }
}

void MainWindow::ChooseFont() {
  const auto chosen = services_.dialogs.ChooseFont(this, EditorFontFromSettings(settings_));
  // A cancelled dialog leaves the settings and the editors as they were.
  if (!chosen) return;
  // The font is stored before it is applied, because ApplyEditorFont reads it back from settings_.
  StoreEditorFont(*chosen, logicalDpiY(), settings_);
  ApplyEditorFont();
}

void MainWindow::OpenHelpTopics() {
  OpenHelpPage({ToQt(services_.program_directory), services_.opener, services_.dialogs,
                services_.texts},
               QString(), this, windowTitle());
}

void MainWindow::ShowErrorMessage(const QString& message) {
  services_.dialogs.ShowError(this, windowTitle(), message);
}

void MainWindow::ShowAbout() {
  services_.dialogs.ShowAbout(this, services_.translator_credit(), services_.opener);
}

void MainWindow::OpenWebSite() {
  services_.opener.OpenAddress(QUrl(kWebSiteAddress));
}

void MainWindow::ShowTip(const QString& text, bool enabled) {
  QString shown = text;
  // Windows line ends become single newlines before the tip is shown.
  shown.replace("\r\n", "\n");
  tip_text_->setText(shown);
  // The same flag governs the tip box and the Next Tip button.
  tip_box_->setEnabled(enabled);
  show_next_tip_->setEnabled(enabled);
}

void MainWindow::ShowNextTip() {
  // With no next_tip_ set, the command only switches to the Single File page.
  if (next_tip_) next_tip_();
  SelectPage(Page::SingleFile);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
}

}  // namespace vellicor

// The editors of the text pages: the editor the edit commands follow, the
// edit commands themselves, word wrap, the font and the clipboard notice.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include "ui/editor_font.h"
#include "ui/editor_page.h"
#include "ui/files_list_page.h"
#include "ui/main_window.h"
#include "ui/text_editor.h"
#include "ui/user_dialogs.h"
#include "ui/window_status.h"

namespace vellicor {

// The order is fixed as text block input, output, table input, output; FocusedEditor returns the
// first of these that has focus.
std::vector<TextEditor*> MainWindow::AllEditors() const {
  return {text_block_page_->Input(), text_block_page_->Output(), table_page_->Input(),
          table_page_->Output()};
}

// Null on the Files List and Single File pages, so callers that need an editor page check for it.
EditorPage* MainWindow::ShownEditorPage() const {
  if (CurrentPage() == Page::TextBlock) return text_block_page_;
  if (CurrentPage() == Page::Table) return table_page_;
  return nullptr;
}

// Null when focus is on a field, the files list or elsewhere; the edit commands then leave all
// text alone.
TextEditor* MainWindow::FocusedEditor() const {
  for (TextEditor* editor : AllEditors()) {
    if (editor->hasFocus()) return editor;
  }
  return nullptr;
}

// Facts about last_editor_ count only when it belongs to the shown page; otherwise `last` keeps
// its defaults, so an editor of the hidden page cannot steer the commands.
void MainWindow::RefreshEditCommands() {
  LastEditorFacts last;
  const EditorPage* page = ShownEditorPage();
  if (page != nullptr && last_editor_ != nullptr && page->Owns(last_editor_)) {
    // The role comes from comparing with the page's input editor; any other editor the page owns
    // counts as its output.
    last.role = last_editor_ == page->Input() ? LastEditorFacts::Role::PageInput
                                              : LastEditorFacts::Role::PageOutput;
    last.has_selection = last_editor_->HasSelection();
    last.has_text = last_editor_->HasText();
  }
  commands_.FollowLastEditor(Facts(), last);
}

void MainWindow::OnEditorTextChanged(TextEditor* editor, bool is_input) {
  // Only input changes reach commands_, together with whether the input now holds text.
  if (is_input) commands_.OnInputTextChanged(editor->HasText());
  // The last editor follows typing as well as mouse releases, so RefreshEditCommands describes the
  // editor last used.
  last_editor_ = editor;
  // Typing keeps Select All (and its Ctrl+A) in step with the text.
  if (editor->hasFocus()) RefreshEditCommands();
}

void MainWindow::OnEditorMouseReleased(TextEditor* editor) {
  // A mouse release ends a click or a drag selection, so the commands are refreshed with the new
  // selection.
  last_editor_ = editor;
  RefreshEditCommands();
}

void MainWindow::OnClipboardNotice() {
  if (EditorPage* page = ShownEditorPage()) {
    TextEditor* output = page->Output();
    // On an editor page the output caret moves to the start of the text, which also clears its
    // selection.
    QTextCursor start = output->textCursor();
    start.movePosition(QTextCursor::Start);
    output->setTextCursor(start);
  }
  // Stopping the timer makes the notice fire once for each start.
  clipboard_notice_timer_->stop();
  status_->Set(0, Tr(services_.texts, Text::kCopiedToClipboard));
}

void MainWindow::OnTabBarMouseReleased() {
  // Only on the Text Block page, and only when the last editor belongs to it, does a tab bar click
  // give the focus back to that editor.
  if (CurrentPage() == Page::TextBlock && text_block_page_->Owns(last_editor_)) {
    last_editor_->setFocus();
  }
}

void MainWindow::CutText() {
  if (TextEditor* editor = FocusedEditor()) {
    // Emptied before the selection check, so Cut with nothing selected leaves an empty clipboard.
    QGuiApplication::clipboard()->setText(QString());
    if (editor->HasSelection()) editor->cut();
  }
  RefreshEditCommands();
}

void MainWindow::CopyText() {
  if (TextEditor* editor = FocusedEditor()) {
    // As in CutText, Copy with no selection leaves the clipboard empty.
    QGuiApplication::clipboard()->setText(QString());
    if (editor->HasSelection()) editor->copy();
  }
  RefreshEditCommands();
}

void MainWindow::PasteText() {
  if (TextEditor* editor = FocusedEditor()) {
    const QString text = QGuiApplication::clipboard()->text();
    // The selection is removed through a copy of the cursor on the same document, so the pasted
    // text replaces it.
    editor->textCursor().removeSelectedText();
    editor->insertPlainText(text);
  }
  RefreshEditCommands();
}

void MainWindow::DeleteText() {
  // Only editor pages are touched: a selection is removed in either editor, a single character
  // only in the focused one.
  if (EditorPage* page = ShownEditorPage()) {
    for (TextEditor* editor : {page->Input(), page->Output()}) {
      QTextCursor cursor = editor->textCursor();
      if (cursor.hasSelection()) {
        cursor.removeSelectedText();
      } else if (editor->hasFocus()) {
        cursor.deleteChar();  // nothing at the end of the text
      }
      // The cursor is written back so the caret shows where the deletion happened.
      editor->setTextCursor(cursor);
    }
  }
  RefreshEditCommands();
}

void MainWindow::SelectAll() {
  if (CurrentPage() == Page::FilesList) {
    files_list_page_->SelectAllRows();
    // commands_ is told of the row selection; the editor refresh is skipped because no editor is
    // involved.
    commands_.OnAllRowsSelected();
    return;
  }
  if (TextEditor* editor = FocusedEditor()) editor->selectAll();
  RefreshEditCommands();
}

void MainWindow::ToggleWordWrap() {
  // The check mark has flipped already; the editors keep their text, caret
  // and selection.
  const auto mode =
      actions_.word_wrap->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
  // All four editors change, so switching pages keeps one wrap mode.
  for (TextEditor* editor : AllEditors()) editor->setLineWrapMode(mode);
}

void MainWindow::ChooseFont() {
  const auto chosen = services_.dialogs.ChooseFont(this, EditorFontFromSettings(settings_));
  if (!chosen) return;
  // Stored before applying, because ApplyEditorFont reads the font back from settings_.
  StoreEditorFont(*chosen, logicalDpiY(), settings_);
  ApplyEditorFont();
}

void MainWindow::ApplyEditorFont() {
  const EditorFontChoice choice = EditorFontFromSettings(settings_);
  for (TextEditor* editor : AllEditors()) {
    editor->setFont(choice.font);
    QPalette colours = editor->palette();
    // Only the Active and Inactive groups get the chosen colour; the Disabled group keeps its own
    // text colour.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      colours.setColor(group, QPalette::Text, choice.color);
    }
    editor->setPalette(colours);
  }
}

}  // namespace vellicor

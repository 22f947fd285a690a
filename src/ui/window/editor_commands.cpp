/*
 * Turns the state of the text pages' four editors into the inputs of CommandState and carries out
 * the edit commands on them. Clicks, keyboard focus and typing set last_editor_, and Refresh turns
 * that editor, as seen from the shown page, into LastEditorFacts for CommandState. Cut, Copy,
 * Paste and Select All act on whichever editor has focus, Delete on both editors of the shown
 * page, and each command ends in Refresh so the command states match the text it left behind.
 */
#include "ui/window/editor_commands.h"

#include <QApplication>
#include <QClipboard>

#include "ui/pages/editor_font.h"
#include "ui/pages/editor_page.h"
#include "ui/pages/text_editor.h"

namespace vellicor {

EditorCommands::EditorCommands(EditorPage* text_block, EditorPage* table, CommandState& commands,
                               std::function<Page()> shown_page, QObject* parent)
    : QObject(parent),
      text_block_(text_block),
      table_(table),
      commands_(commands),
      shown_page_(std::move(shown_page)) {
  // Both pages feed the same slots; the signals carry the editor, so one slot serves all four.
  for (EditorPage* page : {text_block_, table_}) {
    connect(page, &EditorPage::editorTextChanged, this, &EditorCommands::OnTextChanged);
    connect(page, &EditorPage::editorMouseReleased, this, &EditorCommands::Follow);
    // Reached by keyboard, an editor counts as clicked into, so the edit
    // commands and their keys (Ctrl+A) follow it as they follow the mouse.
    connect(page, &EditorPage::editorFocusedByKeyboard, this, &EditorCommands::Follow);
  }
}

std::vector<TextEditor*> EditorCommands::All() const {
  // Focused tries the editors in this order and returns the first one that has focus.
  return {text_block_->Input(), text_block_->Output(), table_->Input(), table_->Output()};
}

EditorPage* EditorCommands::ShownPage() const {
  const Page page = shown_page_();
  if (page == Page::TextBlock) return text_block_;
  if (page == Page::Table) return table_;
  return nullptr;
}

TextEditor* EditorCommands::Focused() const {
  for (TextEditor* editor : All()) {
    if (editor->hasFocus()) return editor;
  }
  return nullptr;
}

void EditorCommands::Refresh() {
  LastEditorFacts last;
  const EditorPage* page = ShownPage();
  // The role stays None when there is no last editor yet or it belongs to the other text page; for
  // example, last used on Table while Text Block is shown, the edit commands follow no editor.
  if (page != nullptr && last_editor_ != nullptr && page->Owns(last_editor_)) {
    last.role = last_editor_ == page->Input() ? LastEditorFacts::Role::PageInput
                                              : LastEditorFacts::Role::PageOutput;
    last.has_selection = last_editor_->HasSelection();
    last.has_text = last_editor_->HasText();
  }
  // Read on every refresh, so Paste follows whatever the clipboard holds now.
  const bool clipboard_has_text = !QGuiApplication::clipboard()->text().isEmpty();
  commands_.FollowLastEditor(shown_page_(), clipboard_has_text, last);
}

void EditorCommands::Follow(TextEditor* editor) {
  last_editor_ = editor;
  Refresh();
}

void EditorCommands::OnTextChanged(TextEditor* editor, bool is_input) {
  // Start follows the input text whether or not the editor has focus; an editor changed without
  // focus becomes the last editor but the commands wait for the next refresh.
  if (is_input) commands_.OnInputTextChanged(editor->HasText());
  last_editor_ = editor;
  // Typing keeps Select All (and its Ctrl+A) in step with the text.
  if (editor->hasFocus()) Refresh();
}

void EditorCommands::RestoreTextBlockFocus() {
  if (shown_page_() == Page::TextBlock && text_block_->Owns(last_editor_)) {
    last_editor_->setFocus();
  }
}

void EditorCommands::Cut() {
  if (TextEditor* editor = Focused()) {
    // The clipboard is emptied first, so a cut with no selection leaves it empty and the refresh
    // that follows sees that.
    QGuiApplication::clipboard()->setText(QString());
    if (editor->HasSelection()) editor->cut();
  }
  Refresh();
}

void EditorCommands::Copy() {
  if (TextEditor* editor = Focused()) {
    QGuiApplication::clipboard()->setText(QString());
    if (editor->HasSelection()) editor->copy();
  }
  Refresh();
}

void EditorCommands::Paste() {
  if (TextEditor* editor = Focused()) {
    const QString text = QGuiApplication::clipboard()->text();
    // The clipboard text replaces any selection; an empty clipboard just removes the selection.
    editor->textCursor().removeSelectedText();
    editor->insertPlainText(text);
  }
  Refresh();
}

void EditorCommands::Delete() {
  if (EditorPage* page = ShownPage()) {
    // A selection is removed in each editor of the page, focused or not; without one only the
    // focused editor loses the character after its caret, and the changed cursor is written back.
    for (TextEditor* editor : {page->Input(), page->Output()}) {
      QTextCursor cursor = editor->textCursor();
      if (cursor.hasSelection()) {
        cursor.removeSelectedText();
      } else if (editor->hasFocus()) {
        cursor.deleteChar();  // nothing at the end of the text
      }
      editor->setTextCursor(cursor);
    }
  }
  Refresh();
}

void EditorCommands::SelectAll() {
  if (TextEditor* editor = Focused()) editor->selectAll();
  Refresh();
}

void EditorCommands::SetWordWrap(bool on) {
  // The editors keep their text, caret and selection.
  const auto mode = on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
  for (TextEditor* editor : All()) editor->setLineWrapMode(mode);
}

void EditorCommands::SetFont(const EditorFontChoice& choice) {
  for (TextEditor* editor : All()) {
    editor->setFont(choice.font);
    QPalette colours = editor->palette();
    // Active and Inactive both get the colour so the text keeps it when the window loses focus;
    // the Disabled colours stay as they were.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      colours.setColor(group, QPalette::Text, choice.color);
    }
    editor->setPalette(colours);
  }
}

void EditorCommands::SetOverwrite(bool overwrite) {
  for (TextEditor* editor : All()) editor->setOverwriteMode(overwrite);
}

}  // namespace vellicor

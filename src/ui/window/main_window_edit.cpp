// The commands of the text pages' editors that reach beyond them: Select All
// (which selects the rows on the Files List page), the font choice and the
// notice after a copy to the clipboard.
#include <QAction>
#include <QTimer>

#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/editor_font.h"
#include "ui/pages/editor_page.h"
#include "ui/pages/files_list_page.h"
#include "ui/pages/text_editor.h"
#include "ui/window/editor_commands.h"
#include "ui/window/main_window.h"
#include "ui/window/window_status.h"

namespace vellicor {

TextEditor* MainWindow::LastEditor() const {
  return editors_->LastEditor();
}

void MainWindow::SelectAll() {
  if (CurrentPage() == Page::FilesList) {
    files_list_page_->SelectAllRows();
    commands_.OnAllRowsSelected();
    return;
  }
  editors_->SelectAll();
}

void MainWindow::ChooseFont() {
  const auto chosen = services_.dialogs.ChooseFont(this, EditorFontFromSettings(settings_));
  if (!chosen) return;
  StoreEditorFont(*chosen, logicalDpiY(), settings_);
  ApplyEditorFont();
}

void MainWindow::ApplyEditorFont() {
  editors_->SetFont(EditorFontFromSettings(settings_));
}

void MainWindow::OnClipboardNotice() {
  if (EditorPage* page = editors_->ShownPage()) {
    TextEditor* output = page->Output();
    QTextCursor start = output->textCursor();
    start.movePosition(QTextCursor::Start);
    output->setTextCursor(start);
  }
  clipboard_notice_timer_->stop();
  status_->Set(StatusPart::kNotice, Tr(services_.texts, Text::kCopiedToClipboard));
}

}  // namespace vellicor

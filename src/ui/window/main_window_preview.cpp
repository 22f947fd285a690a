// The live preview of the Text Block and Table To HTML pages.
#include <QAction>
#include <QComboBox>

#include "platform/desktop_opener.h"
#include "ui/pages/editor_page.h"
#include "ui/pages/preview_pane.h"
#include "ui/pages/text_editor.h"
#include "ui/run/preview_converter.h"
#include "ui/window/editor_commands.h"
#include "ui/window/main_window.h"

namespace vellicor {

void MainWindow::CreatePreview() {
  preview_converter_ = new PreviewConverter([this] { return PreviewRequest(); }, this);
  preview_converter_->setObjectName("PreviewConverter");
  connect(preview_converter_, &PreviewConverter::converted, this,
          &MainWindow::ShowConvertedPreview);

  for (EditorPage* page : {text_block_page_, table_page_}) {
    page->Preview()->Follow(page->Output());
    // Only web and mail addresses leave the preview, in the default programs.
    connect(page->Preview(), &PreviewPane::linkClicked, this,
            [this](const QUrl& address) { services_.opener.OpenAddress(address); });
    // Typing, and every choice that changes the result, converts again.
    connect(page->Input(), &TextEditor::textChanged, this, &MainWindow::SchedulePreview);
    connect(page, &EditorPage::choicesChanged, this, &MainWindow::SchedulePreview);
  }
  connect(flavour_combo_, &QComboBox::currentIndexChanged, this, &MainWindow::SchedulePreview);
}

void MainWindow::SetPreviewOn(bool on) {
  actions_.preview->setChecked(on);
  settings_.Preview = on;
  text_block_page_->Preview()->setVisible(on);
  table_page_->Preview()->setVisible(on);
  if (on) SchedulePreview();
}

bool MainWindow::PreviewOn() const {
  return actions_.preview->isChecked();
}

void MainWindow::SchedulePreview() {
  if (PreviewOn() && editors_->ShownPage() != nullptr) preview_converter_->Schedule();
}

std::optional<EditorConversion> MainWindow::PreviewRequest() const {
  const EditorPage* page = editors_->ShownPage();
  if (!PreviewOn() || page == nullptr) return std::nullopt;
  // The page's choices as a Start Conversion would copy them in.
  RunContext run = run_;
  page->CopyChoicesTo(run);
  return SnapshotEditorConversion(page->Mode(), page->Input()->TextForEngine(), settings_, run);
}

void MainWindow::ShowConvertedPreview(ConversionMode mode, const QString& html) {
  if (!PreviewOn()) return;
  EditorPage* page = mode == ConversionMode::TableToHtml ? table_page_ : text_block_page_;
  // The engine ends lines with CR LF; the output editor, which the pane also
  // follows, shows each as one line end. Showing both in the same form keeps
  // a late preview of the same text from replacing the page it already shows.
  QString shown = html;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
  page->Preview()->ShowHtml(shown);
}

}  // namespace vellicor

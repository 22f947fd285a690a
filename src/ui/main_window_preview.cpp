// The live preview of the Text Block and Table To HTML pages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "platform/desktop_opener.h"
#include "ui/main_window.h"
#include "ui/preview_converter.h"
#include "ui/preview_pane.h"
#include "ui/text_editor.h"

namespace vellicor {

// Sets the action's caption with a TAB and its shortcut text, then wires the converter: it asks
// PreviewRequest for its input when it converts, not when it is scheduled, and hands each result
// to ShowConvertedPreview.
void MainWindow::CreatePreview() {
  preview_->setText("Preview\tCtrl+Shift+P");
  preview_converter_ = new PreviewConverter([this] { return PreviewRequest(); }, this);
  preview_converter_->setObjectName("PreviewConverter");
  connect(preview_converter_, &PreviewConverter::converted, this,
          &MainWindow::ShowConvertedPreview);

  text_block_preview_->Follow(text_block_output_editor_);
  table_preview_->Follow(table_output_editor_);
  for (PreviewPane* pane : {text_block_preview_, table_preview_}) {
    // Only web and mail addresses leave the preview, in the default programs.
    connect(pane, &PreviewPane::linkClicked, this,
            [this](const QUrl& address) { services_.opener.OpenAddress(address); });
  }

  // Typing, and every choice that changes the result, converts again.
  for (TextEditor* input : {text_block_input_editor_, table_input_editor_}) {
    connect(input, &TextEditor::textChanged, this, &MainWindow::SchedulePreview);
  }
  // The top bar's flavour list is included because it changes the HTML of both text pages;
  // SchedulePreview drops changes made while a file page is shown.
  for (QComboBox* combo :
       {autodetect_combo_, transform_to_combo_, separator_combo_, flavour_combo_}) {
    connect(combo, &QComboBox::currentIndexChanged, this, &MainWindow::SchedulePreview);
  }
  connect(visible_border_check_, &QCheckBox::toggled, this, &MainWindow::SchedulePreview);
}

// Turning the preview off only hides the panes and cancels nothing already scheduled, but
// PreviewRequest and ShowConvertedPreview both read PreviewOn, so such a conversion yields nothing
// or is not shown.
void MainWindow::SetPreviewOn(bool on) {
  preview_->setChecked(on);
  settings_.Preview = on;
  text_block_preview_->setVisible(on);
  table_preview_->setVisible(on);
  if (on) SchedulePreview();
}

bool MainWindow::PreviewOn() const {
  return preview_->isChecked();
}

// Re-applies the action's checked state, so the panes, the setting and a fresh conversion follow
// whatever state the action now holds.
void MainWindow::TogglePreview() {
  SetPreviewOn(preview_->isChecked());
}

void MainWindow::SchedulePreview() {
  const Page page = CurrentPage();
  if (PreviewOn() && (page == Page::TextBlock || page == Page::Table)) {
    preview_converter_->Schedule();
  }
}

// Works on a copy of run_, so a preview never alters the selectors the next real run starts from;
// std::nullopt, with the preview off or a file page shown, gives the converter nothing to convert.
std::optional<EditorConversion> MainWindow::PreviewRequest() const {
  if (!PreviewOn()) return std::nullopt;
  // The page's selectors as a Start Conversion would copy them in.
  RunContext run = run_;
  switch (CurrentPage()) {
    case Page::TextBlock:
      run.TransformToCombo = transform_to_combo_->currentIndex();
      run.AutodetectCombo = autodetect_combo_->currentIndex();
      return SnapshotEditorConversion(ConversionMode::TextBlock,
                                      text_block_input_editor_->TextForEngine(), settings_, run);
    case Page::Table:
      run.SeparatorCombo = separator_combo_->currentIndex();
      run.VisibleBorderCheck = visible_border_check_->isChecked();
      return SnapshotEditorConversion(ConversionMode::TableToHtml,
                                      table_input_editor_->TextForEngine(), settings_, run);
    default:
      return std::nullopt;
  }
}

void MainWindow::ShowConvertedPreview(ConversionMode mode, const QString& html) {
  if (!PreviewOn()) return;
  // Any mode but TableToHtml goes to the Text Block pane.
  PreviewPane* pane = mode == ConversionMode::TableToHtml ? table_preview_ : text_block_preview_;
  pane->ShowHtml(html);
}

}  // namespace vellicor

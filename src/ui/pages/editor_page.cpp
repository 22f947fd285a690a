/*
 * Builds one of the two text pages from its mode: a row of choices for that mode, the page's Start
 * button, an input and an output editor with their labels, and the preview beside them. Object
 * names carry the prefix "Table" or "TextBlock", so the widgets of the two pages differ by name.
 * Choice changes come out as choicesChanged, editor events are passed on together with the editor
 * that caused them, and CopyChoicesTo hands the current choices to a conversion. The pointers of
 * the other mode stay null, so every method that touches them checks mode_ first.
 */
#include "ui/pages/editor_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/common/qt_texts.h"
#include "ui/pages/page_builders.h"
#include "ui/pages/preview_pane.h"
#include "ui/pages/text_editor.h"

namespace vellicor {
namespace {

void SetItemTexts(QComboBox* combo, const QStringList& texts) {
  // Only as many items as both the text list and the combo have are renamed; extra texts or extra
  // items are left as they are.
  for (int i = 0; i < texts.size() && i < combo->count(); ++i) combo->setItemText(i, texts[i]);
}

}  // namespace

EditorPage::EditorPage(ConversionMode mode, QAction* start, QWidget* parent)
    : QWidget(parent), mode_(mode) {
  // The prefix is "Table" only for TableToHtml; every other mode gets the Text Block choices.
  const QString prefix = mode == ConversionMode::TableToHtml ? "Table" : "TextBlock";
  setObjectName(prefix + "Page");
  auto* layout = new QVBoxLayout(this);

  auto* choices = new QHBoxLayout;
  if (mode == ConversionMode::TableToHtml) {
    BuildTableChoices(choices);
  } else {
    BuildTextBlockChoices(choices);
  }
  choices->addStretch(1);
  convert_button_ = NewConvertButton(start, this, qPrintable(prefix + "ConvertButton"));
  choices->addWidget(convert_button_);
  layout->addLayout(choices);

  input_label_ = NewPlainLabel(this, qPrintable(prefix + "InputLabel"));
  input_ = NewEditor(prefix + "InputEditor", true);
  output_label_ = NewPlainLabel(this, qPrintable(prefix + "OutputLabel"));
  output_ = NewEditor(prefix + "OutputEditor", false);
  input_label_->setBuddy(input_);
  output_label_->setBuddy(output_);
  preview_ = AddEditorsBesidePreview(layout, qPrintable(prefix + "Preview"), input_label_, input_,
                                     output_label_, output_);
}

void EditorPage::BuildTextBlockChoices(QHBoxLayout* row) {
  autodetect_label_ = NewPlainLabel(this, "AutodetectLabel");
  autodetect_combo_ = NewCombo(this, "AutodetectCombo", 4);
  autodetect_label_->setBuddy(autodetect_combo_);
  transform_to_label_ = NewPlainLabel(this, "TransformToLabel");
  transform_to_combo_ = NewCombo(this, "TransformToCombo", 4);
  transform_to_label_->setBuddy(transform_to_combo_);
  // Only paragraphs are found by a detection rule.
  connect(transform_to_combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index 0 is paragraphs; for any other target both the detection list and its label are greyed
    // out.
    autodetect_combo_->setEnabled(index == 0);
    autodetect_label_->setEnabled(index == 0);
  });
  // The start choices; they are never stored.
  autodetect_combo_->setCurrentIndex(1);
  // These are set before choicesChanged is connected below, so the start values raise no
  // choicesChanged.
  transform_to_combo_->setCurrentIndex(0);
  for (QComboBox* combo : {autodetect_combo_, transform_to_combo_}) {
    connect(combo, &QComboBox::currentIndexChanged, this, &EditorPage::choicesChanged);
  }
  row->addWidget(autodetect_label_);
  row->addWidget(autodetect_combo_);
  row->addSpacing(16);
  row->addWidget(transform_to_label_);
  row->addWidget(transform_to_combo_);
}

void EditorPage::BuildTableChoices(QHBoxLayout* row) {
  visible_border_check_ = new QCheckBox(this);
  visible_border_check_->setObjectName("VisibleBorderCheck");
  separator_label_ = NewPlainLabel(this, "SeparatorLabel");
  // This list gets its three items here and keeps their English texts; ApplyTexts translates only
  // its label.
  separator_combo_ = NewCombo(this, "SeparatorCombo", 0);
  separator_combo_->addItems({"TAB character (chr#9)", "Semicolon (;)", "Pipe (|)"});
  separator_label_->setBuddy(separator_combo_);
  // The start choices; they are never stored.
  visible_border_check_->setChecked(true);
  separator_combo_->setCurrentIndex(0);
  // The connections come after the start values are set, so building the page emits no
  // choicesChanged.
  connect(separator_combo_, &QComboBox::currentIndexChanged, this, &EditorPage::choicesChanged);
  connect(visible_border_check_, &QCheckBox::toggled, this, &EditorPage::choicesChanged);
  row->addWidget(visible_border_check_);
  row->addSpacing(16);
  row->addWidget(separator_label_);
  row->addWidget(separator_combo_);
}

TextEditor* EditorPage::NewEditor(const QString& name, bool is_input) {
  auto* editor = new TextEditor(this);
  editor->setObjectName(name);
  if (is_input) editor->setPlaceholderText("Type or paste text here");
  connect(editor, &TextEditor::textChanged, this,
          [this, editor, is_input] { emit editorTextChanged(editor, is_input); });
  connect(editor, &TextEditor::mouseReleased, this, [this, editor] {
    emit editorMouseReleased(editor);
    // At most one editor of a page shows a selection.
    TextEditor* partner = PartnerOf(editor);
    // PartnerOf is not null here: the signal fires after the constructor has stored this editor as
    // input_ or output_.
    if (partner->HasSelection()) {
      // Moving the cursor to the start without keeping an anchor drops the partner's selection and
      // leaves its text untouched.
      QTextCursor start = partner->textCursor();
      start.movePosition(QTextCursor::Start);
      partner->setTextCursor(start);
    }
  });
  connect(editor, &TextEditor::focusedByKeyboard, this,
          [this, editor] { emit editorFocusedByKeyboard(editor); });
  return editor;
}

TextEditor* EditorPage::PartnerOf(const TextEditor* editor) const {
  // Returns null for an editor of another page; Owns tells beforehand whether an editor belongs
  // here.
  if (editor == input_) return output_;
  if (editor == output_) return input_;
  return nullptr;
}

void EditorPage::CopyChoicesTo(RunContext& run) const {
  if (mode_ == ConversionMode::TableToHtml) {
    // Only the current mode's fields of `run` are written; the other mode's fields keep whatever
    // they held.
    run.SeparatorCombo = separator_combo_->currentIndex();
    run.VisibleBorderCheck = visible_border_check_->isChecked();
  } else {
    run.TransformToCombo = transform_to_combo_->currentIndex();
    run.AutodetectCombo = autodetect_combo_->currentIndex();
  }
}

int EditorPage::TransformToIndex() const {
  return transform_to_combo_ != nullptr ? transform_to_combo_->currentIndex() : 0;
}

void EditorPage::ApplyTexts(const InterfaceTexts& texts) {
  auto text = [&](Text number) { return Tr(texts, number); };
  input_label_->setText(text(Text::kInputTextLabel));
  output_label_->setText(text(Text::kOutputHtmlCodeLabel));
  if (mode_ == ConversionMode::TableToHtml) {
    visible_border_check_->setText(text(Text::kVisibleBorder));
    separator_label_->setText(text(Text::kSeparatorLabel));
    // The table page stops here; its separator items keep the fixed English names given in
    // BuildTableChoices.
    return;
  }
  // The labels sit in the same layout row as their lists, so longer or
  // shorter translations stay lined up with them.
  transform_to_label_->setText(text(Text::kTransformToLabel));
  autodetect_label_->setText(text(Text::kAutodetectByLabel));
  SetItemTexts(autodetect_combo_,
               {text(Text::kDetectLineBreaks), text(Text::kDetectSmartFormatting),
                text(Text::kDetectEmptyRows), text(Text::kDetectTabSymbols)});
  // The item order must match the indices read elsewhere: index 0 is paragraphs, which the handler
  // in BuildTextBlockChoices relies on.
  SetItemTexts(transform_to_combo_, {text(Text::kTransformParagraphs) + " (<P>)",
                                     text(Text::kTransformLineBreaks) + " (<BR>)",
                                     text(Text::kTransformUnorderedList) + " (<UL>)",
                                     text(Text::kTransformOrderedList) + " (<OL>)"});
}

// Tab follows the on-screen order: the choices first, then Start at the end of their row, then
// input and output.
std::vector<QWidget*> EditorPage::TabOrder() const {
  if (mode_ == ConversionMode::TableToHtml) {
    return {visible_border_check_, separator_combo_, convert_button_, input_, output_};
  }
  return {autodetect_combo_, transform_to_combo_, convert_button_, input_, output_};
}

// The Text Block page has no check box, so Start is its only button.
std::vector<QAbstractButton*> EditorPage::Buttons() const {
  if (mode_ == ConversionMode::TableToHtml) return {visible_border_check_, convert_button_};
  return {convert_button_};
}

}  // namespace vellicor

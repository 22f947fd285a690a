#pragma once

#include <QWidget>
#include <vector>

#include "engine/run_context.h"
#include "i18n/interface_texts.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace vellicor {

class PreviewPane;
class TextEditor;

// A text page: Text Block (`ConversionMode::TextBlock`) or Table To HTML
// (`ConversionMode::TableToHtml`). Each has its row of choices with its own
// Start button, an input editor and an output editor (partners: a click into
// one clears the other's selection), and a preview pane beside them.
class EditorPage : public QWidget {
  Q_OBJECT

 public:
  // `start` is the Start Conversion command the page's button shows.
  EditorPage(ConversionMode mode, QAction* start, QWidget* parent = nullptr);

  ConversionMode Mode() const { return mode_; }
  TextEditor* Input() const { return input_; }
  TextEditor* Output() const { return output_; }
  PreviewPane* Preview() const { return preview_; }

  bool Owns(const TextEditor* editor) const { return editor == input_ || editor == output_; }
  TextEditor* PartnerOf(const TextEditor* editor) const;

  // Puts the page's choices into `run`, where a conversion reads them.
  void CopyChoicesTo(RunContext& run) const;

  // The Text Block page's "Transform to" choice (0 on the table page).
  int TransformToIndex() const;

  void ApplyTexts(const InterfaceTexts& texts);

  // The controls in the order Tab walks them, and the ones Enter presses.
  std::vector<QWidget*> TabOrder() const;
  std::vector<QAbstractButton*> Buttons() const;

 signals:
  // A choice that changes the result was made.
  void choicesChanged();
  void editorTextChanged(vellicor::TextEditor* editor, bool is_input);
  void editorMouseReleased(vellicor::TextEditor* editor);
  // Reached by keyboard, an editor counts as clicked into.
  void editorFocusedByKeyboard(vellicor::TextEditor* editor);

 private:
  void BuildTextBlockChoices(QHBoxLayout* row);
  void BuildTableChoices(QHBoxLayout* row);
  TextEditor* NewEditor(const QString& name, bool is_input);

  // Text Block's choices.
  QLabel* autodetect_label_ = nullptr;
  QComboBox* autodetect_combo_ = nullptr;
  QLabel* transform_to_label_ = nullptr;
  QComboBox* transform_to_combo_ = nullptr;
  // Table To HTML's choices.
  QCheckBox* visible_border_check_ = nullptr;
  QLabel* separator_label_ = nullptr;
  QComboBox* separator_combo_ = nullptr;
  // Both pages.
  QToolButton* convert_button_ = nullptr;
  QLabel* input_label_ = nullptr;
  TextEditor* input_ = nullptr;
  // The output editor and the preview that follows it.
  QLabel* output_label_ = nullptr;
  TextEditor* output_ = nullptr;
  PreviewPane* preview_ = nullptr;

  const ConversionMode mode_;
};

}  // namespace vellicor

/*
 * Builds the Options dialog group of formatting add-ons and the style sheet field, and moves its
 * values to and from Settings. The constructor creates and lays out the controls but sets no
 * captions, so ApplyTexts must run for them to show text. Fill copies a Settings into the controls
 * and ApplyTo writes them back, while SetDefaults resets the controls without touching any
 * Settings. The Browse button goes through the shared UserDialogs to pick a file, starting from a
 * folder derived from the field's current text.
 */
#include "ui/options/more_formatting_group.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "engine/settings.h"
#include "platform/qt_strings.h"
#include "ui/common/qt_texts.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/options/template_choice.h"

namespace vellicor {
namespace {

// Creates a T as a child of parent, which owns and deletes it, and gives it an object name.
template <typename T>
T* Named(QWidget* parent, const char* name) {
  auto* widget = new T(parent);
  widget->setObjectName(name);
  return widget;
}

}  // namespace

MoreFormattingGroup::MoreFormattingGroup(UserDialogs& dialogs, QString program_directory,
                                         QWidget* parent)
    : QGroupBox(parent), dialogs_(dialogs), program_directory_(std::move(program_directory)) {
  setObjectName("MoreFormattingGroup");
  headings_ = Named<QCheckBox>(this, "HeadingsCheck");
  contents_ = Named<QCheckBox>(this, "ContentsCheck");
  mask_email_ = Named<QCheckBox>(this, "MaskEmailCheck");
  smart_punctuation_ = Named<QCheckBox>(this, "SmartPunctuationCheck");
  style_sheet_label_ = Named<QLabel>(this, "StyleSheetLabel");
  style_sheet_path_ = Named<QLineEdit>(this, "StyleSheetPathEdit");
  choose_style_sheet_ = Named<QPushButton>(this, "ChooseStyleSheetButton");
  // The buddy lets the label's mnemonic move the focus into the path field.
  style_sheet_label_->setBuddy(style_sheet_path_);
  // Room for a usual path or address without scrolling, as the template's.
  style_sheet_path_->setMinimumWidth(260);

  // Two columns of check boxes, the style sheet on a row of its own.
  auto* grid = new QGridLayout(this);
  grid->addWidget(headings_, 0, 0);
  grid->addWidget(contents_, 1, 0);
  // The right-hand check boxes span columns 1 and 2, and only column 2 stretches, so extra width
  // goes past them instead of widening the left column.
  grid->addWidget(mask_email_, 0, 1, 1, 2);
  grid->addWidget(smart_punctuation_, 1, 1, 1, 2);
  auto* style_sheet_row = new QHBoxLayout;
  style_sheet_row->addWidget(style_sheet_label_);
  style_sheet_row->addWidget(style_sheet_path_, 1);
  style_sheet_row->addWidget(choose_style_sheet_);
  // The style sheet row spans all three columns, with the path field taking the row's spare width.
  grid->addLayout(style_sheet_row, 2, 0, 1, 3);
  grid->setColumnStretch(2, 1);

  connect(choose_style_sheet_, &QPushButton::clicked, this, &MoreFormattingGroup::ChooseStyleSheet);
}

void MoreFormattingGroup::ApplyTexts(const InterfaceTexts& texts) {
  auto text = [&](Text number) { return Tr(texts, number); };
  setTitle(text(Text::kMoreFormattingGroup));
  headings_->setText(text(Text::kDetectHeadings));
  contents_->setText(text(Text::kTableOfContents));
  mask_email_->setText(text(Text::kMaskEmail));
  smart_punctuation_->setText(text(Text::kSmartPunctuation));
  style_sheet_label_->setText(text(Text::kStyleSheetLabel));
  choose_style_sheet_->setText(text(Text::kChooseStyleSheet) + "...");
  // The field's label says "Style Sheet:"; its name says what it holds.
  style_sheet_path_->setAccessibleName(text(Text::kStyleSheetName));
  choose_style_sheet_->setAccessibleName(text(Text::kChooseStyleSheet));
}

void MoreFormattingGroup::Fill(const Settings& settings) {
  headings_->setChecked(settings.Headings);
  contents_->setChecked(settings.Contents);
  mask_email_->setChecked(settings.MaskEmail);
  smart_punctuation_->setChecked(settings.SmartPunctuation);
  style_sheet_path_->setText(ToQt(settings.StyleSheet));
}

void MoreFormattingGroup::ApplyTo(Settings& settings) const {
  settings.Headings = headings_->isChecked();
  settings.Contents = contents_->isChecked();
  settings.MaskEmail = mask_email_->isChecked();
  settings.SmartPunctuation = smart_punctuation_->isChecked();
  settings.StyleSheet = ToStd(style_sheet_path_->text().trimmed());
}

void MoreFormattingGroup::SetDefaults() {
  for (QCheckBox* box : {headings_, contents_, mask_email_, smart_punctuation_}) {
    box->setChecked(false);
  }
  style_sheet_path_->clear();
}

// The label is left out, as it takes no focus.
std::vector<QWidget*> MoreFormattingGroup::TabOrder() const {
  return {headings_,          contents_,         mask_email_,
          smart_punctuation_, style_sheet_path_, choose_style_sheet_};
}

// An empty result leaves the field as it was; a chosen file is stored as an absolute path.
void MoreFormattingGroup::ChooseStyleSheet() {
  const QString chosen = dialogs_.ChooseStyleSheetFile(
      this, TemplateStartFolder(style_sheet_path_->text().trimmed(), program_directory_));
  if (!chosen.isEmpty()) style_sheet_path_->setText(QFileInfo(chosen).absoluteFilePath());
}

}  // namespace vellicor

#pragma once

#include <QGroupBox>
#include <QString>
#include <vector>

#include "i18n/interface_texts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vellicor {

struct Settings;
class UserDialogs;

// The Options dialog's More Formatting group: the opt-in additions to the
// converted pages (headings, a table of contents, masked e-mail addresses,
// smart punctuation) and the style sheet the pages link to, a path or an
// address typed or chosen with its Browse button; empty links none.
class MoreFormattingGroup : public QGroupBox {
  Q_OBJECT

 public:
  // The Browse button starts in "Templates" of `program_directory` (with a
  // trailing separator), where the program's style sheet is.
  MoreFormattingGroup(UserDialogs& dialogs, QString program_directory, QWidget* parent = nullptr);

  void ApplyTexts(const InterfaceTexts& texts);

  void Fill(const Settings& settings);
  // Writes the group's choices into `settings`; the style sheet without
  // surrounding blanks.
  void ApplyTo(Settings& settings) const;
  // By Default: every addition off, no style sheet.
  void SetDefaults();

  // The controls in the order Tab walks them.
  std::vector<QWidget*> TabOrder() const;
  QLineEdit* StyleSheetPath() const { return style_sheet_path_; }

 private:
  void ChooseStyleSheet();

  UserDialogs& dialogs_;
  QString program_directory_;
  QCheckBox* headings_ = nullptr;
  QCheckBox* contents_ = nullptr;
  QCheckBox* mask_email_ = nullptr;
  QCheckBox* smart_punctuation_ = nullptr;
  QLabel* style_sheet_label_ = nullptr;
  QLineEdit* style_sheet_path_ = nullptr;
  QPushButton* choose_style_sheet_ = nullptr;
};

}  // namespace vellicor

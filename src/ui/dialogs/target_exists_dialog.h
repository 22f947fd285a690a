#pragma once

#include <QDialog>

#include "ui/common/qt_texts.h"
#include "ui/dialogs/user_dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vellicor {

// Asks what to do with an existing target. A Files List run (`batch`) gets
// Overwrite, Skip, Rename and the three "All" answers; a single file gets
// Overwrite, Rename and Cancel. Closing it without a button
// answers Cancel, as "Cancel All" and "Cancel" do.
class TargetExistsDialog : public QDialog {
  Q_OBJECT

 public:
  TargetExistsDialog(const InterfaceTexts& texts, const QString& target, bool batch,
                     QWidget* parent = nullptr);

  TargetExistsAnswer Answer() const { return answer_; }

 private:
  QPushButton* AddButton(const char* name, Text text, TargetExistsAnswer answer);

  const InterfaceTexts& texts_;
  TargetExistsAnswer answer_ = TargetExistsAnswer::Cancel;
};

// Asks for a new name of a target: the field shows the bare name (without
// folder and extension), all selected; the job puts folder and extension back.
class RenameTargetDialog : public QDialog {
  Q_OBJECT

 public:
  RenameTargetDialog(const InterfaceTexts& texts, const QString& bare_name,
                     QWidget* parent = nullptr);

  // The name as the user left it (possibly empty).
  QString NewName() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* name_field_ = nullptr;
};

}  // namespace vellicor

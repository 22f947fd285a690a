#pragma once

#include <QDialog>

#include "ui/interface_text_source.h"
#include "ui/user_dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vellicor {

// Asks what to do with an existing target. A Files List run (`batch`) gets
// Overwrite, Skip, Rename and the three "All" answers; a single file gets
// Overwrite, Rename and Cancel. Closing it without a button answers Closed.
class TargetExistsDialog : public QDialog {
  Q_OBJECT

 public:
  TargetExistsDialog(const InterfaceTextSource& texts, const QString& target, bool batch,
                     QWidget* parent = nullptr);

  TargetExistsAnswer Answer() const { return answer_; }

 private:
  QPushButton* AddButton(const char* name, int text, TargetExistsAnswer answer);

  const InterfaceTextSource& texts_;
  TargetExistsAnswer answer_ = TargetExistsAnswer::Closed;
};

// Asks for a new name of a target: the field shows the bare name, the folder
// and extension of the old target are kept.
class RenameTargetDialog : public QDialog {
  Q_OBJECT

 public:
  RenameTargetDialog(const InterfaceTextSource& texts, const QString& target,
                     QWidget* parent = nullptr);

  // The new full path: folder part + field text + extension.
  QString NewTarget() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString folder_;
  QString extension_;
  QLineEdit* name_field_ = nullptr;
};

}  // namespace vellicor

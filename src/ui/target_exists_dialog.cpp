/*
 * Builds the dialogs that ask what to do when a conversion's target already exists.
 * TargetExistsDialog puts one button per possible answer in a grid; a click stores that answer and
 * accepts, and the caller reads Answer afterwards, which stays Closed if the dialog was shut
 * another way. RenameTargetDialog splits the old target into folder, bare name and extension, lets
 * only the bare name be edited, and joins the three again in NewTarget. In the rename dialog,
 * Enter acts only on a focused button.
 */
#include "ui/target_exists_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/file_naming.h"

namespace vellicor {

namespace t = ui_text;

TargetExistsDialog::TargetExistsDialog(const InterfaceTextSource& texts, const QString& target,
                                       bool batch, QWidget* parent)
    : QDialog(parent), texts_(texts) {
  setObjectName("TargetExistsDialog");
  setWindowTitle(texts.Get(t::kTargetExistsCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* message =
      new QLabel(target + " " + FillPlaceholder(texts.Get(t::kTargetExistsMessage), target), this);
  message->setObjectName("TargetExistsMessage");
  message->setWordWrap(true);
  message->setMinimumWidth(440);
  layout->addWidget(message);

  auto* buttons = new QGridLayout;
  using A = TargetExistsAnswer;
  // A batch gets two rows of three buttons, with the "All" answers on the second row; a single
  // file gets one row of three.
  if (batch) {
    buttons->addWidget(AddButton("OverwriteButton", t::kOverwrite, A::Overwrite), 0, 0);
    buttons->addWidget(AddButton("SkipButton", t::kSkip, A::Skip), 0, 1);
    buttons->addWidget(AddButton("RenameButton", t::kRename, A::Rename), 0, 2);
    buttons->addWidget(AddButton("OverwriteAllButton", t::kOverwriteAll, A::OverwriteAll), 1, 0);
    buttons->addWidget(AddButton("SkipAllButton", t::kSkipAll, A::SkipAll), 1, 1);
    buttons->addWidget(AddButton("CancelAllButton", t::kCancelAll, A::CancelAll), 1, 2);
  } else {
    buttons->addWidget(AddButton("OverwriteButton", t::kOverwrite, A::Overwrite), 0, 0);
    buttons->addWidget(AddButton("RenameButton", t::kRename, A::Rename), 0, 1);
    buttons->addWidget(AddButton("CancelButton", t::kCancel, A::Cancel), 0, 2);
  }
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Both layouts create OverwriteButton, so findChild does not return null here.
  findChild<QPushButton*>("OverwriteButton")->setFocus();
}

QPushButton* TargetExistsDialog::AddButton(const char* name, int text, TargetExistsAnswer answer) {
  auto* button = new QPushButton(texts_.Get(text), this);
  button->setObjectName(name);
  button->setAutoDefault(true);  // Enter on the focused button clicks it
  button->setMinimumWidth(129);
  // The answer is stored before accept() closes the dialog, so it is set by the time exec returns.
  connect(button, &QPushButton::clicked, this, [this, answer] {
    answer_ = answer;
    accept();
  });
  return button;
}

RenameTargetDialog::RenameTargetDialog(const InterfaceTextSource& texts, const QString& target,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName("RenameTargetDialog");
  setWindowTitle(texts.Get(t::kRenameCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  folder_ = FolderPart(target);
  const QString name = FileNamePart(target);
  extension_ = ExtensionOf(name);
  auto* layout = new QGridLayout(this);
  // Only the name without its extension is editable; the folder and extension stay fixed.
  name_field_ = new QLineEdit(WithoutExtension(name), this);
  name_field_->setObjectName("RenameNameField");
  name_field_->setMinimumWidth(280);
  // The whole name is selected, so typing replaces it.
  name_field_->selectAll();
  layout->addWidget(name_field_, 0, 0, 1, 2);
  auto* confirm = new QPushButton(texts.Get(t::kRename), this);
  confirm->setObjectName("RenameConfirmButton");
  auto* cancel = new QPushButton(texts.Get(t::kCancel), this);
  cancel->setObjectName("RenameCancelButton");
  // Enter in the name field does nothing; on a focused button it clicks it.
  for (QPushButton* button : {confirm, cancel}) {
    button->setAutoDefault(true);
    // With no default button, Enter does nothing unless a button has the focus; autoDefault lets
    // that focused button take it.
    button->setDefault(false);
  }
  layout->addWidget(confirm, 1, 0);
  layout->addWidget(cancel, 1, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  name_field_->installEventFilter(this);
  name_field_->setFocus();
}

bool RenameTargetDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the name field neither confirms nor cancels.
  if (watched == name_field_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true consumes the key, so neither the field nor the dialog sees Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

QString RenameTargetDialog::NewTarget() const {
  // An emptied field gives the folder followed directly by the extension.
  return folder_ + name_field_->text() + extension_;
}

}  // namespace vellicor

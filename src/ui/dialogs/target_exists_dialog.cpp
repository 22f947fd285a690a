/*
 * Builds the two modal questions asked when a conversion meets an existing target.
 * TargetExistsDialog lays out one button per answer in a grid; each click stores that button's
 * answer in answer_ and accepts, so the caller reads Answer() after exec(). RenameTargetDialog
 * edits a bare name in a line edit and filters Enter out of it, so only the two buttons confirm or
 * cancel.
 */
#include "ui/dialogs/target_exists_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellicor {

TargetExistsDialog::TargetExistsDialog(const InterfaceTexts& texts, const QString& target,
                                       bool batch, QWidget* parent)
    : QDialog(parent), texts_(texts) {
  setObjectName("TargetExistsDialog");
  setWindowTitle(Tr(texts, Text::kTargetExistsCaption));
  // Removes the context-help button from the title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  // The label starts with the target path, then the question with its placeholder also filled from
  // the target.
  auto* message = new QLabel(
      target + " " + FormatQtMessage(Tr(texts, Text::kTargetExistsQuestion), target), this);
  message->setObjectName("TargetExistsMessage");
  // Plain text so characters of a path such as '<' or '&' show literally instead of being read as
  // markup.
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  // Wide enough for a usual path on one line; a longer one wraps.
  message->setMinimumWidth(440);
  layout->addWidget(message);

  auto* buttons = new QGridLayout;
  using A = TargetExistsAnswer;
  // Batch gets two rows of three, each single answer above its "All" counterpart; Cancel All
  // returns the same Cancel answer as the single dialog's Cancel.
  if (batch) {
    buttons->addWidget(AddButton("OverwriteButton", Text::kOverwrite, A::Overwrite), 0, 0);
    buttons->addWidget(AddButton("SkipButton", Text::kSkip, A::Skip), 0, 1);
    buttons->addWidget(AddButton("RenameButton", Text::kRename, A::Rename), 0, 2);
    buttons->addWidget(AddButton("OverwriteAllButton", Text::kOverwriteAll, A::OverwriteAll), 1, 0);
    buttons->addWidget(AddButton("SkipAllButton", Text::kSkipAll, A::SkipAll), 1, 1);
    buttons->addWidget(AddButton("CancelAllButton", Text::kCancelAll, A::Cancel), 1, 2);
  } else {
    buttons->addWidget(AddButton("OverwriteButton", Text::kOverwrite, A::Overwrite), 0, 0);
    buttons->addWidget(AddButton("RenameButton", Text::kRename, A::Rename), 0, 1);
    buttons->addWidget(AddButton("CancelButton", Text::kCancel, A::Cancel), 0, 2);
  }
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // OverwriteButton is created in both layouts, so this lookup always finds it and it gets the
  // first focus.
  findChild<QPushButton*>("OverwriteButton")->setFocus();
}

QPushButton* TargetExistsDialog::AddButton(const char* name, Text text, TargetExistsAnswer answer) {
  auto* button = new QPushButton(Tr(texts_, text), this);
  button->setObjectName(name);
  button->setAutoDefault(true);  // Enter on the focused button clicks it
  // Every answer one width (the earlier program's buttons), so the two rows
  // line up in columns whatever the translation.
  button->setMinimumWidth(129);
  // The answer is captured by value per button; storing it before accept() means Answer() is set
  // by the time exec() returns.
  connect(button, &QPushButton::clicked, this, [this, answer] {
    answer_ = answer;
    accept();
  });
  return button;
}

RenameTargetDialog::RenameTargetDialog(const InterfaceTexts& texts, const QString& bare_name,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName("RenameTargetDialog");
  setWindowTitle(Tr(texts, Text::kRenameOutputFile));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QGridLayout(this);
  name_field_ = new QLineEdit(bare_name, this);
  name_field_->setObjectName("RenameNameField");
  // Room for a usual file name without scrolling.
  name_field_->setMinimumWidth(280);
  // Selected so that typing replaces the whole name at once.
  name_field_->selectAll();
  layout->addWidget(name_field_, 0, 0, 1, 2);
  auto* confirm = new QPushButton(Tr(texts, Text::kRename), this);
  confirm->setObjectName("RenameConfirmButton");
  auto* cancel = new QPushButton(Tr(texts, Text::kCancel), this);
  cancel->setObjectName("RenameCancelButton");
  // Enter in the name field does nothing; on a focused button it clicks it.
  for (QPushButton* button : {confirm, cancel}) {
    button->setAutoDefault(true);
    // With no default button, Enter is not routed to Rename from elsewhere; autoDefault still lets
    // a focused button react to Enter.
    button->setDefault(false);
  }
  layout->addWidget(confirm, 1, 0);
  layout->addWidget(cancel, 1, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The filter below swallows Return and Enter typed in the field.
  name_field_->installEventFilter(this);
  name_field_->setFocus();
}

bool RenameTargetDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the name field neither confirms nor cancels.
  if (watched == name_field_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true consumes the key before the line edit or the dialog sees it, so Enter in the
    // field never accepts the dialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

QString RenameTargetDialog::NewName() const {
  // Read after exec(); the field is a child of the dialog and lives as long as it does.
  return name_field_->text();
}

}  // namespace vellicor

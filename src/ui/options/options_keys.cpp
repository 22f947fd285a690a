// The keyboard of the Options dialog: Enter on every kind of control, Up and
// Down wrapping in the three lists, the fixed Tab order and Ctrl+Tab between
// the pages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ui/access/announcements.h"
#include "ui/keyboard/drop_down_wrap.h"
#include "ui/options/options_dialog.h"
#include "ui/options/replacement_list.h"

namespace vellicor {

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* control = qobject_cast<QWidget*>(watched);
        control != nullptr && HandleKey(control, key->key(), key->modifiers())) {
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool OptionsDialog::HandleKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    const bool forward = key == Qt::Key_Tab && !shift;
    if (ctrl) {
      ShowNeighbourPage(forward);
    } else {
      MoveFocus(forward);
    }
    return true;
  }
  // In the template and style sheet paths every other key edits the text.
  if (qobject_cast<QLineEdit*>(control) != nullptr) return false;
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::NoModifier &&
      (control == language_list_ || control == encoding_list_ || control == replacement_list_)) {
    MoveListSelection(control, key == Qt::Key_Down);
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    PressEnter(control);
    return true;
  }
  return false;
}

void OptionsDialog::PressEnter(QWidget* control) {
  if (control == replacement_list_) {
    replacement_list_->ToggleSelectedRow();
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (button == nullptr) return;
  if (control == from_filenames_ || control == from_first_rows_) {
    (from_filenames_->isChecked() ? from_first_rows_ : from_filenames_)->setChecked(true);
    return;
  }
  // A radio button is selected (once), a check box toggled, and then the
  // control's rule runs as after a click; any other button is clicked.
  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    if (radio->isChecked()) return;
    radio->setChecked(true);
  } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
    box->setChecked(!box->isChecked());
  } else {
    button->click();  // OK, By Default, Cancel, "...", Preview, Add, Modify, Remove
    return;
  }
  RunRule(button, Trigger::kEnter);
}

void OptionsDialog::MoveListSelection(QWidget* list, bool down) {
  if (auto* combo = qobject_cast<QComboBox*>(list)) {
    // The language list reacts only when there is a choice to make.
    if (combo != language_list_ || combo->count() >= 2) StepComboWrapping(combo, !down);
    return;
  }
  replacement_list_->StepSelection(down);
  UpdateRowButtons();
}

void OptionsDialog::MoveFocus(bool forward) {
  // Without a listed control in focus, a forward move starts at the first
  // control and a backward one at Cancel, which may take the focus.
  if (QWidget* next = focus_cycle_.Step(QApplication::focusWidget(), !forward)) {
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  UpdateRowButtons();
}

void OptionsDialog::ShowNeighbourPage(bool next) {
  const int count = pages_->count();
  pages_->setCurrentIndex((CurrentPage() + (next ? 1 : count - 1)) % count);
  Announce(this, pages_->tabText(CurrentPage()));
}

}  // namespace vellicor

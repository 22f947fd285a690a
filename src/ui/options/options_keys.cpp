// The keyboard of the Options dialog: Enter on every kind of control, Up and
// Down wrapping in the three lists, the fixed Tab order and Ctrl+Tab between
// the pages. Mouse clicks in the replacement list enable Modify and Remove,
// and its columns follow its width.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/options/options_dialog.h"

namespace vellicor {

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == replacement_list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool hit = replacement_list_->itemAt(mouse->position().toPoint()) != nullptr;
    modify_->setEnabled(hit);
    remove_->setEnabled(hit);
    return false;
  }
  if (watched == replacement_list_ && event->type() == QEvent::Resize) FitReplaceWithColumn();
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
  // In the template path every other key edits the text.
  if (control == template_path_) return false;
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
    // With no row selected there is nothing to toggle; the key does nothing.
    const QList<QTreeWidgetItem*> selected = replacement_list_->selectedItems();
    if (!selected.isEmpty()) {
      QTreeWidgetItem* item = selected.front();
      item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    if (control == from_filenames_ || control == from_first_rows_) {
      (from_filenames_->isChecked() ? from_first_rows_ : from_filenames_)->setChecked(true);
      return;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
      if (radio->isChecked()) return;
      radio->setChecked(true);
      if (radio == paragraphs_) {
        OnParagraphsSelected();
      } else if (radio == line_breaks_ || radio == preformatted_) {
        OnFormatWithoutParagraphs();
      } else {
        OnDetectionSelected();
      }
      return;
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      box->setChecked(!box->isChecked());
      if (box == autolink_) {
        OnAutolinkChanged(false);
      } else if (box == apply_template_) {
        OnApplyTemplateChanged();
      } else if (box == auto_unordered_) {
        OnUnorderedChanged();
      } else if (box == by149_ || box == by42_ || box == by45_) {
        OnBulletChanged();
      }
      return;
    }
    button->click();  // OK, By Default, Cancel, "...", Preview, Add, Modify, Remove
  }
}

void OptionsDialog::MoveListSelection(QWidget* list, bool down) {
  if (auto* combo = qobject_cast<QComboBox*>(list)) {
    const int count = combo->count();
    // The language list moves only when there is a choice to make.
    if (count == 0 || (combo == language_list_ && count < 2)) return;
    combo->setCurrentIndex((combo->currentIndex() + (down ? 1 : count - 1)) % count);
    return;
  }
  const int count = replacement_list_->topLevelItemCount();
  if (count == 0) return;
  QTreeWidgetItem* current = replacement_list_->currentItem();
  const bool selected = current != nullptr && current->isSelected();
  int row = selected ? replacement_list_->indexOfTopLevelItem(current) : (down ? -1 : count);
  row = ((row + (down ? 1 : -1)) % count + count) % count;
  replacement_list_->setCurrentItem(replacement_list_->topLevelItem(row));
  UpdateRowButtons();
}

void OptionsDialog::MoveFocus(bool forward) {
  const int count = static_cast<int>(focus_order_.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (focus_order_[i].control->hasFocus()) at = i;
  }
  // Without a listed control in focus, the search begins at the first
  // control (forward) or at Cancel (backward), which may take the focus.
  if (at < 0) at = forward ? count - 1 : 0;
  const int page = CurrentPage();
  for (int step = 1; step <= count; ++step) {
    const FocusStop& stop = focus_order_[((at + (forward ? step : -step)) % count + count) % count];
    if ((stop.page == -1 || stop.page == page) && stop.control->isEnabled()) {
      stop.control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      break;
    }
  }
  UpdateRowButtons();
}

void OptionsDialog::ShowNeighbourPage(bool next) {
  const int count = pages_->count();
  pages_->setCurrentIndex((CurrentPage() + (next ? 1 : count - 1)) % count);
}

}  // namespace vellicor

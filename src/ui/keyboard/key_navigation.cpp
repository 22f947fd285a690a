/*
 * Filters the key events of watched controls. Tab keys walk a FocusCycle or switch pages, Up and
 * Down wrap a combo box's choice, Enter runs a registered callback, and any key bound to one of
 * the set commands is kept from the control. eventFilter sends ShortcutOverride to IsCommandKey
 * and KeyPress to HandleKeyPress, and a true return swallows the event. Watch, WatchEditor and
 * OnEnter only install the filter and record the widget in editors_ or enter_actions_, so a
 * widget's role must be registered before its keys arrive.
 */
#include "ui/keyboard/key_navigation.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

#include "ui/keyboard/drop_down_wrap.h"

namespace vellicor {
namespace {

// Only Shift, Ctrl and Alt are kept, so Keypad or Meta bits never spoil the exact comparisons made
// against the result.
Qt::KeyboardModifiers HeldModifiers(const QKeyEvent* key) {
  return key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool IsTabKey(const QKeyEvent* key) {
  // Qt reports Shift+Tab as Key_Backtab, so both codes count as Tab.
  return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

}  // namespace

KeyNavigation::KeyNavigation(const FocusCycle& cycle,
                             std::function<void(bool backwards)> switch_page, QObject* parent)
    : QObject(parent), cycle_(cycle), switch_page_(std::move(switch_page)) {}

void KeyNavigation::Watch(QWidget* control) {
  control->installEventFilter(this);
}

void KeyNavigation::WatchEditor(QWidget* editor) {
  editors_.insert(editor);
  Watch(editor);
}

void KeyNavigation::OnEnter(QWidget* control, std::function<void()> press) {
  enter_actions_[control] = std::move(press);
  Watch(control);
}

void KeyNavigation::NavigationStep(QWidget* from, Qt::KeyboardModifiers held) {
  // Only Ctrl alone or Ctrl+Shift switches pages, and Shift picks the direction: Ctrl+Shift+Tab
  // calls switch_page_(true).
  if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)) {
    switch_page_(held.testFlag(Qt::ShiftModifier));
    return;
  }
  // Shift alone is the only backward case; any other mix, such as Alt or none, walks forwards.
  const bool backwards = held == Qt::ShiftModifier;
  // A null step from the cycle leaves the focus where it is.
  if (QWidget* next = cycle_.Step(from, backwards)) {
    next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  }
}

bool KeyNavigation::IsCommandKey(const QKeyEvent* key) const {
  // The keypad bit is dropped so keypad Enter with Ctrl equals the Ctrl+Enter binding of a
  // command.
  const QKeySequence pressed(
      QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
  // The whole sequence is compared, so a single key press only matches a one-key binding.
  for (const QAction* command : commands_) {
    for (const QKeySequence& bound : command->shortcuts()) {
      if (bound == pressed) return true;
    }
  }
  return false;
}

bool KeyNavigation::HandleKeyPress(QWidget* control, const QKeyEvent* key) {
  // Reaching here, a command's key found its command disabled.
  if (IsCommandKey(key)) return true;
  const auto held = HeldModifiers(key);

  if (IsTabKey(key)) {
    // In an editor only an unmodified Tab falls through to be typed; Shift+Tab and Ctrl+Tab still
    // navigate.
    if (editors_.count(control) != 0 && key->key() == Qt::Key_Tab && held == Qt::NoModifier) {
      return false;  // typed into the editor
    }
    NavigationStep(control, held);
    return true;
  }

  // Alt+Up and Alt+Down are left to the combo box itself.
  if (auto* combo = qobject_cast<QComboBox*>(control);
      combo != nullptr && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
      !held.testFlag(Qt::AltModifier)) {
    // StepComboWrapping's result decides whether the key is swallowed.
    return StepComboWrapping(combo, key->key() == Qt::Key_Up);
  }

  // Enter with Ctrl or Alt is never treated as a press; Shift+Enter still is.
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
      !held.testFlag(Qt::ControlModifier) && !held.testFlag(Qt::AltModifier)) {
    const auto found = enter_actions_.find(control);
    if (found != enter_actions_.end()) {
      // The callback runs inside the filter, before the control could see the key.
      found->second();
      return true;
    }
  }
  return false;
}

bool KeyNavigation::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  // Events of objects that are not widgets go straight to the base filter.
  if (control == nullptr) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride) {
    // Left unaccepted, the key is offered to the commands before the
    // control may claim it (an editor claims Ctrl+A and Ctrl+Del).
    if (IsCommandKey(static_cast<QKeyEvent*>(event))) return true;
  } else if (event->type() == QEvent::KeyPress) {
    if (HandleKeyPress(control, static_cast<QKeyEvent*>(event))) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vellicor

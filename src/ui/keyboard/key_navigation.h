#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "ui/keyboard/focus_cycle.h"

class QAction;
class QKeyEvent;
class QWidget;

namespace vellicor {

// The main window's own keyboard handling, as an event filter on its
// controls:
// - Tab and Shift+Tab walk the focus cycle; Ctrl+Tab and Ctrl+Shift+Tab
//   show the next and the previous page. In an editor, Tab alone is typed as
//   a tab character and Shift+Tab steps backwards without typing anything.
// - Up and Down in a drop-down list move its choice, wrapping at both ends.
// - Enter works the control it is given for (a button, a check box).
// - A key bound to a command goes to the command before the control sees
//   it; while the command is disabled the key does nothing.
class KeyNavigation : public QObject {
  Q_OBJECT

 public:
  // `switch_page(backwards)` shows the next (or previous) page.
  KeyNavigation(const FocusCycle& cycle, std::function<void(bool backwards)> switch_page,
                QObject* parent = nullptr);

  // Handles the keys of `control` as described above.
  void Watch(QWidget* control);
  // Handles an editor, whose Tab alone is text.
  void WatchEditor(QWidget* editor);
  // Enter on `control` runs `press`.
  void OnEnter(QWidget* control, std::function<void()> press);
  // The commands whose keys come first.
  void SetCommands(const QList<QAction*>& commands) { commands_ = commands; }

  // The navigation step for a Tab key pressed in `from` with `held` among
  // Shift, Ctrl and Alt.
  void NavigationStep(QWidget* from, Qt::KeyboardModifiers held);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsCommandKey(const QKeyEvent* key) const;
  bool HandleKeyPress(QWidget* control, const QKeyEvent* key);

  const FocusCycle& cycle_;
  std::function<void(bool backwards)> switch_page_;
  QList<QAction*> commands_;
  std::unordered_set<const QObject*> editors_;
  std::unordered_map<const QObject*, std::function<void()>> enter_actions_;
};

}  // namespace vellicor

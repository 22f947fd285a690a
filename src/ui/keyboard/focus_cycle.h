#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace vellicor {

// The fixed order in which Tab and Shift+Tab walk a window's controls (main
// window, Options, About). Each position names a control and when it may take
// the focus (for instance "its page is shown"); a disabled control never may.
// The window lists its positions once; a new control slots in with Append.
class FocusCycle {
 public:
  void Append(QWidget* control, std::function<bool()> condition = {});

  int Size() const { return static_cast<int>(positions_.size()); }
  QWidget* At(int position) const;

  // The position of `control`, or of the listed control that contains it;
  // -1 for a control outside the cycle.
  int PositionOf(const QWidget* control) const;

  bool IsEligible(int position) const;

  // The control one step from `from`: the next eligible position forwards
  // (after the last comes the first) or backwards (before the first comes
  // the last). From outside the cycle, forwards starts at the first
  // position and backwards at the last. Null when no position is eligible.
  QWidget* Step(const QWidget* from, bool backwards) const;

 private:
  struct Position {
    QPointer<QWidget> control;
    std::function<bool()> condition;
  };
  std::vector<Position> positions_;
};

}  // namespace vellicor

/*
 * Keeps the Tab order as a list of controls, each with an optional condition, and finds the next
 * eligible control around the ring. Entries are QPointers, which turn null when their widget is
 * deleted, so At then returns null and that position is never eligible.
 */
#include "ui/keyboard/focus_cycle.h"

namespace vellicor {

void FocusCycle::Append(QWidget* control, std::function<bool()> condition) {
  positions_.push_back({control, std::move(condition)});
}

QWidget* FocusCycle::At(int position) const {
  // Out-of-range positions give null, which IsEligible treats like a deleted control.
  if (position < 0 || position >= Size()) return nullptr;
  return positions_[static_cast<std::size_t>(position)].control;
}

int FocusCycle::PositionOf(const QWidget* control) const {
  if (control == nullptr) return -1;
  for (int i = 0; i < Size(); ++i) {
    if (At(i) == control) return i;
  }
  // Only when no listed control matches exactly, the first listed control containing the widget
  // counts, so focus inside a composite control maps to its position.
  for (int i = 0; i < Size(); ++i) {
    if (At(i) != nullptr && At(i)->isAncestorOf(control)) return i;
  }
  return -1;
}

bool FocusCycle::IsEligible(int position) const {
  const QWidget* control = At(position);
  if (control == nullptr || !control->isEnabled()) return false;
  const auto& condition = positions_[static_cast<std::size_t>(position)].condition;
  // An empty condition means an enabled control is always eligible.
  return !condition || condition();
}

QWidget* FocusCycle::Step(const QWidget* from, bool backwards) const {
  const int size = Size();
  if (size == 0) return nullptr;
  int position = PositionOf(from);
  // Starting outside the cycle (-1), one step forwards reaches 0 and one
  // backwards the last position. Each position is tried once at most.
  if (position < 0 && backwards) position = 0;
  for (int tried = 0; tried < size; ++tried) {
    position = backwards ? (position + size - 1) % size : (position + 1) % size;
    if (IsEligible(position)) return At(position);
  }
  // Every position was tried and none was eligible, for instance all disabled.
  return nullptr;
}

}  // namespace vellicor

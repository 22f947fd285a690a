/*
 * Steps a combo box's selection one item with wrap-around and then emits its activation signals,
 * as a choice made by the user would.
 */
#include "ui/keyboard/drop_down_wrap.h"

#include <QComboBox>

namespace vellicor {

bool StepComboWrapping(QComboBox* combo, bool up) {
  const int count = combo->count();
  if (count == 0) return false;
  const int current = combo->currentIndex();
  int next = 0;
  // With no current item (-1) both directions land on 0; otherwise the modulo wraps: among 3
  // items, up from 0 gives 2 and down from 2 gives 0.
  if (current >= 0) next = up ? (current + count - 1) % count : (current + 1) % count;
  combo->setCurrentIndex(next);
  // setCurrentIndex alone does not emit activated or textActivated, so both are emitted by hand
  // after it.
  emit combo->activated(next);
  emit combo->textActivated(combo->itemText(next));
  return true;
}

}  // namespace vellicor

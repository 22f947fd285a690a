#pragma once

class QComboBox;

namespace vellicor {

// Moves a drop-down list's selection one item up or down, from the first
// item to the last and from the last to the first. The change reaches the
// list's listeners exactly as a choice made with the mouse does
// (currentIndexChanged, then activated). Returns false for an empty list.
bool StepComboWrapping(QComboBox* combo, bool up);

}  // namespace vellicor

#pragma once

#include "engine/run_context.h"

namespace vellicor {

// Moves the bar of the current mode to position / ProgressStep + 10 percent
// (at most 100) and lets pending events run.
void ReportProgress(const EngineContext& ctx, int position);

// The bar of the current mode to `percent`; nothing outside the file modes.
void ShowProgress(const EngineContext& ctx, int percent);

// Counts units of work for the paragraph and line-break stages: every tenth
// unit reports progress; after every step the Cancel of the progress window
// is turned into a stop request.
class UnitCounter {
 public:
  explicit UnitCounter(const EngineContext& ctx) : ctx_(ctx) {}

  // One unit done; `position` is the length of the output built so far.
  void Unit(std::size_t position);

  // True when the progress window was cancelled: StopRequested is now set and
  // the stage must return at once.
  bool Cancelled();

 private:
  const EngineContext& ctx_;
  int units_ = 0;
};

}  // namespace vellicor

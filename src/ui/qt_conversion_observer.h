#pragma once

#include <functional>

#include "engine/run_context.h"

namespace vellicor {

// Carries the engine's progress to the window: the status-bar bar in Single
// File mode, the progress window's file bar in Files List mode, and a turn of
// the event loop wherever the engine lets pending events run, which is how
// Stop and Cancel reach a running conversion.
class QtConversionObserver : public ConversionObserver {
 public:
  std::function<void(int)> on_status_progress;
  std::function<void(int)> on_file_progress;

  void SetStatusProgress(int percent) override;
  void SetFileProgress(int percent) override;
  void ProcessPendingEvents() override;
};

}  // namespace vellicor

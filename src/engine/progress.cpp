#include "engine/progress.h"

#include <climits>

namespace vellicor {

void ShowProgress(const EngineContext& ctx, int percent) {
  switch (ctx.run.ConversionMode) {
    case ConversionMode::SingleFile:
      ctx.observer.SetStatusProgress(percent);
      break;
    case ConversionMode::FilesList:
      ctx.observer.SetFileProgress(percent);
      break;
    default:
      break;
  }
}

void ReportProgress(const EngineContext& ctx, int position) {
  int step = ctx.run.ProgressStep > 0 ? ctx.run.ProgressStep : 1;
  int percent = position / step + 10;
  if (percent >= 100) percent = 100;
  ShowProgress(ctx, percent);
  ctx.observer.ProcessPendingEvents();
}

void UnitCounter::Unit(std::size_t position) {
  if (++units_ < 10) return;
  units_ = 0;
  ReportProgress(ctx_, position > INT_MAX ? INT_MAX : static_cast<int>(position));
}

bool UnitCounter::Cancelled() {
  if (!ctx_.run.ProgressCancelled) return false;
  ctx_.run.StopRequested = true;
  return true;
}

}  // namespace vellicor

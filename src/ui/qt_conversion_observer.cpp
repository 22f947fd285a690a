/*
 * Forwards the engine's progress to whichever callbacks are set, ignoring unset ones, and runs
 * pending events of the event loop when the engine asks.
 */
#include "ui/qt_conversion_observer.h"

#include <QCoreApplication>

namespace vellicor {

void QtConversionObserver::SetStatusProgress(int percent) {
  if (on_status_progress) on_status_progress(percent);
}

void QtConversionObserver::SetFileProgress(int percent) {
  if (on_file_progress) on_file_progress(percent);
}

void QtConversionObserver::ProcessPendingEvents() {
  QCoreApplication::processEvents();
}

}  // namespace vellicor

#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "i18n/interface_texts.h"

class QWidget;

namespace vellicor {

struct ConversionRun;
class DesktopOpener;
class UserDialogs;

// Runs the window's conversions, one at a time, each on a worker thread.
// It owns the run going on: the copies of the settings and run values the
// worker reads, and the host that carries the worker's progress and
// questions to the window. When the work has returned, the job's `finish`
// puts its result into the window, what the run ended with goes back into
// the window's own values, and `finished` is emitted.
class JobRunner : public QObject {
  Q_OBJECT

 public:
  // The window's settings and run values, the texts and dialogs of its
  // questions; `window` owns the dialogs the host shows.
  JobRunner(Settings& settings, RunContext& run, const InterfaceTexts& texts, UserDialogs& dialogs,
            DesktopOpener& opener, QWidget* window);
  // A run still going is stopped and waited for; nothing it uses goes away
  // under it.
  ~JobRunner() override;

  bool IsRunning() const { return static_cast<bool>(active_); }

  // Begins a run of `mode` (none may be running): lowers the stop and cancel
  // flags and takes the copies the worker reads. The job prepares the run's
  // host and values, then calls Start.
  ConversionRun& Begin(ConversionMode mode);

  // Hands `work` to a worker thread; `finish` runs on the interface thread
  // once it has returned.
  void Start(std::function<void()> work, std::function<void()> finish);

  // Stop Conversion (false) or the progress window's Cancel (true): raises
  // the flag of the window and of the run going on.
  void Stop(bool cancel);

 signals:
  // A run has ended and its result is in the window.
  void finished();

 private:
  void Finish();

  Settings& settings_;
  RunContext& run_;
  const InterfaceTexts& texts_;
  UserDialogs& dialogs_;
  DesktopOpener& opener_;
  QWidget* window_;
  std::unique_ptr<ConversionRun> active_;
};

}  // namespace vellicor

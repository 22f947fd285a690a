/*
 * Runs the window's conversions on a worker thread and brings each result back into the window's
 * own settings and run values. Begin lowers the window's flags and builds a ConversionRun holding
 * copies for the worker; the job then calls Start with its work and its finish step. When the work
 * returns, Finish runs on the interface thread: it applies the result, copies the flags and any
 * changed template back, and destroys the run. Stop raises a flag in the window's values and in
 * the active run's copy, because the worker reads only its copy.
 */
#include "ui/run/job_runner.h"

#include "platform/native/memory_tuning.h"
#include "ui/run/conversion_run.h"

namespace vellicor {

JobRunner::JobRunner(Settings& settings, RunContext& run, const InterfaceTexts& texts,
                     UserDialogs& dialogs, DesktopOpener& opener, QWidget* window)
    : QObject(window),
      settings_(settings),
      run_(run),
      texts_(texts),
      dialogs_(dialogs),
      opener_(opener),
      window_(window) {}

JobRunner::~JobRunner() {
  // Raising the stop flag before the reset matters: destroying the run waits for the worker, and
  // the flag lets the engine's check points end the work instead of running it to its end.
  if (active_) {
    Stop(false);
    active_.reset();
  }
}

ConversionRun& JobRunner::Begin(ConversionMode mode) {
  run_.StopRequested = false;
  run_.ProgressCancelled = false;
  // The run keeps the mode it started with, whatever page is shown meanwhile.
  run_.ConversionMode = mode;
  active_ = std::make_unique<ConversionRun>(settings_, run_, texts_, dialogs_, opener_, window_);
  return *active_;
}

void JobRunner::Start(std::function<void()> work, std::function<void()> finish) {
  active_->finish = std::move(finish);
  active_->task = std::make_unique<BackgroundTask>(std::move(work), this, [this] { Finish(); });
}

void JobRunner::Finish() {
  if (!active_) return;
  // `finish` reads what the worker wrote, so the thread is joined first even though the work has
  // already returned by the time this is queued.
  active_->task->Wait();
  active_->finish();
  // What the run ended with shows in the window's own values: the flags, and
  // a template that a template error switched off.
  const ConversionRun& ended = *active_;
  run_.StopRequested = static_cast<bool>(ended.run.StopRequested);
  run_.ProgressCancelled = static_cast<bool>(ended.run.ProgressCancelled);
  // The template goes back only when the run changed it. If the user picked another template
  // during the run and the run left its copy alone, the window keeps the new pick.
  if (ended.settings.Template != ended.settings_at_start.Template ||
      ended.settings.TemplateFile != ended.settings_at_start.TemplateFile) {
    settings_.Template = ended.settings.Template;
    settings_.TemplateFile = ended.settings.TemplateFile;
  }
  active_.reset();
  ReleaseFreedMemory();
  emit finished();
}

void JobRunner::Stop(bool cancel) {
  // The window's flag is raised even when no run is active.
  RunFlag& flag = cancel ? run_.ProgressCancelled : run_.StopRequested;
  flag = true;
  if (!active_) return;
  (cancel ? active_->run.ProgressCancelled : active_->run.StopRequested) = true;
}

}  // namespace vellicor

#pragma once

#include <functional>
#include <memory>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "ui/dialogs/progress_window.h"
#include "ui/run/background_task.h"
#include "ui/run/qt_job_host.h"

namespace vellicor {

// One conversion while it runs on its worker thread. The worker reads only
// what is here: its own copies of the settings and of the run values (the
// window may change its own meanwhile: the flavour, the font, the page), the
// host that carries its progress and questions to the window, and the
// progress window of a Files List run. The window raises the stop and
// cancel flags of `run`; `finish` puts the result into the window once the
// work has returned.
struct ConversionRun {
  ConversionRun(const Settings& window_settings, const RunContext& window_run,
                const InterfaceTexts& texts, UserDialogs& dialogs, DesktopOpener& opener,
                QWidget* window)
      : settings(window_settings),
        settings_at_start(window_settings),
        run(window_run),
        host(run, texts, dialogs, opener, window) {}

  // The task goes first, so the worker has returned before anything it uses.
  ~ConversionRun() {
    host.Detach();
    task.reset();
  }

  Settings settings;
  const Settings settings_at_start;
  RunContext run;
  QtJobHost host;
  std::unique_ptr<ProgressWindow> progress_window;
  std::function<void()> finish;
  std::unique_ptr<BackgroundTask> task;
};

}  // namespace vellicor

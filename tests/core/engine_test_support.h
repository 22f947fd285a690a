#pragma once

#include <string>
#include <vector>

#include "engine/run_context.h"
#include "engine/settings.h"

namespace vellicor::testing {

// Records what the engine shows and lets a test act at the Nth event pump:
// raise Stop or Cancel exactly where a user's click would land.
class ScriptedObserver : public ConversionObserver {
 public:
  explicit ScriptedObserver(RunContext& run) : run_(run) {}

  void SetStatusProgress(int percent) override { status.push_back(percent); }
  void SetFileProgress(int percent) override { file.push_back(percent); }
  void ProcessPendingEvents() override {
    ++pumps;
    if (pumps == stop_at_pump) run_.StopRequested = true;
    if (pumps == cancel_at_pump) run_.ProgressCancelled = true;
  }

  std::vector<int> status;
  std::vector<int> file;
  int pumps = 0;
  int stop_at_pump = -1;
  int cancel_at_pump = -1;

 private:
  RunContext& run_;
};

// Settings as a fresh installation has them, without a template.
inline Settings DefaultTestSettings() {
  Settings s;
  SetDefaultSettings(s, SystemDefaults{"/home/user/Documents/", "/opt/vellicor/", 1, '/'});
  s.Template = false;
  return s;
}

// A settings record, run context and observer wired together.
struct EngineFixture {
  Settings settings = DefaultTestSettings();
  RunContext run;
  ScriptedObserver observer{run};
  EngineContext ctx{settings, run, observer};

  void SetFlavour(int index) { SetOutputFlavour(settings, run, index); }
};

}  // namespace vellicor::testing

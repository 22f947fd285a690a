#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/settings.h"
#include "jobs/job_host.h"
#include "jobs/job_result.h"

namespace vellicor {

// What a Single File run leaves for the window.
struct SingleFileResult : JobResult {
  // The target as it stands after the question: the new name when the user
  // renamed it, otherwise the target given. The output field shows it.
  std::string target_path;
  // The target was written by this run: View Output File in Default Browser
  // is enabled (SingleOutputReady).
  bool output_ready = false;
};

// Converts the file `source_path` into `target_path`, talking to the user
// through `host` and reading its run flags from host.Context() (whose mode
// becomes SingleFile). An existing target is written only after the user
// agreed; a template error switches the template off in `settings`. A source
// that cannot be read and a target that cannot be written are reported with
// the file's name and the reason, and then nothing is shown in the browser.
// With Settings.Template on but its file missing, the complete document is
// written. `title`, when given, is used instead of MakeTitle.
SingleFileResult RunSingleFileJob(JobHost& host, Settings& settings, std::string_view source_path,
                                  std::string_view target_path,
                                  const std::optional<std::string>& title = std::nullopt);

}  // namespace vellicor

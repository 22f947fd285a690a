#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/progress_bar.h"
#include "engine/run_context.h"
#include "engine/settings.h"
#include "jobs/files_list_job.h"

namespace vellicor::cli {

// True when the files of a batch can be converted at the same time: no
// question can arise (existing targets are overwritten or skipped, or no
// target exists yet) and no file is written by one row and read or written by
// another.
bool CanConvertInParallel(const std::vector<FilesListRow>& rows, const Settings& settings,
                          ExistingTargets existing);

// Converts every row as a Files List run of its own, `jobs` rows at a time.
// Each run gets copies of `settings` and `run`; its messages are gathered and
// written to `err` in the order of the rows, each as soon as the rows before
// it are done. Returns true when every file was converted.
bool ConvertInParallel(const std::vector<FilesListRow>& rows, const Settings& settings,
                       const RunContext& run, const std::optional<std::string>& title,
                       ExistingTargets existing, int jobs, std::ostream& err, ProgressBar& bar);

}  // namespace vellicor::cli

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jobs/job_host.h"
#include "text/expected.h"
#include "text/paths.h"

namespace vellicor {

// The answers a run has given to "the target file exists". One per run; the
// jobs test overwriteAll and skipAll before they ask, so after an "All"
// answer the question is not put again in that run.
struct TargetPolicy {
  bool batch = false;         // a Files List run: Skip and the "All" answers are offered
  bool overwriteAll = false;  // overwrite every later existing target without asking
  bool skipAll = false;       // skip every later existing target without asking
  bool cancelAll = false;     // end the run; a Files List run takes back what it wrote
};

// Asks through `host` whether to overwrite the existing `target_path` and
// records the answer in `policy`. Returns true when the target is to be
// skipped (Skip, Skip All). Rename asks for the new name and puts it into
// `target_path`; a rename the user abandons, Cancel and a question closed
// unanswered set policy.cancelAll.
bool AskTargetExists(JobHost& host, std::string& target_path, TargetPolicy& policy,
                     char separator = kPathSeparator);

// Asks through `host` for a new name for `target_path`, offering its bare
// name (the file name without folder and extension). On confirmation
// `target_path` becomes its folder + the given name + its extension, and the
// result is true; the name is taken as given, an empty one included. The
// extension is that of the file name: a dot in a folder name starts none.
bool AskNewTargetName(JobHost& host, std::string& target_path, char separator = kPathSeparator);

// A target a run has written, and where the content it had before the run is
// kept while the run lasts.
struct WrittenOutput {
  std::string target;
  std::string backup;  // empty when the run created the target
};

// Keeps the present content of the existing file `target` aside in a hidden
// file beside it (a second link to the same data, or a copy where links are
// not possible) and returns that file's path, so that a later write over
// `target` can be taken back. Fails with the system's reason.
Expected<std::string> KeepEarlierContent(std::string_view target);

// Takes back the writes of a run, last first: a target the run created is
// deleted, a target it overwrote gets its earlier content back from its
// backup. A file that cannot be deleted is passed over. Returns one line for
// each target whose earlier content could not be put back, naming the backup
// that still holds it.
std::vector<std::string> DeleteWrittenOutputs(const std::vector<WrittenOutput>& written);

// Removes the backups of a run that ended normally; the written targets stay.
void DropBackups(const std::vector<WrittenOutput>& written);

}  // namespace vellicor

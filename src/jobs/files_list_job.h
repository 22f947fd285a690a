#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/settings.h"
#include "jobs/job_host.h"
#include "jobs/job_result.h"

namespace vellicor {

// One row of the files list, as listed.
struct FilesListRow {
  std::string Filename;    // file name with extension
  std::string Path;        // its folder, with the trailing separator
  std::uint64_t Size = 0;  // size in bytes when it was listed
  std::string Type;        // the type name shown
};

// The full path of a row: its folder followed by its file name.
std::string RowSourcePath(const FilesListRow& row);

// Converts the file of every row into an .html file beside it (blanks of the
// file name replaced when Settings.ReplaceSpaceInNames is on), talking to the
// user through `host` and reading its run flags from host.Context() (whose
// mode becomes FilesList). Existing targets are written only as the user
// answers; the template is read at most once per run; Stop or Cancel ends the
// run before the next file is written. "Cancel All" puts back the state
// before the run: created targets are deleted, overwritten ones get their
// earlier content back. Sources that are missing or unreadable, targets whose
// folder is missing and writes that fail are collected and reported once, at
// the end of the run. `title`, when given, is used instead of MakeTitle.
JobResult RunFilesListJob(JobHost& host, Settings& settings, std::span<const FilesListRow> rows,
                          const std::optional<std::string>& title = std::nullopt);

}  // namespace vellicor

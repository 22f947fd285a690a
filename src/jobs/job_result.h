#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/expected.h"

namespace vellicor {

// How a file job's run ended.
enum class JobEnd {
  Completed,       // every file was dealt with; some may have failed (see failures)
  Stopped,         // Stop or Cancel ended the run; the file being converted was not written
  Cancelled,       // the user cancelled at a target-exists question
  TemplateFailed,  // a template error was reported and ended the run
};

// What a file job did.
struct JobResult {
  JobEnd end = JobEnd::Completed;
  // The targets the run wrote and left in place, in the order first written.
  std::vector<std::string> written;
  // One line per file that was not converted (source missing or unreadable,
  // target folder missing, write failed), each naming the file and the
  // reason, as reported to the user.
  std::vector<std::string> failures;
};

// The failure lines of the file jobs.
std::string CannotReadLine(const Failure& failure);
std::string CannotWriteLine(std::string_view target, std::string_view reason);

// True when `source` and `target` name the same existing file, so that
// writing the target would destroy the source.
bool IsSameFile(std::string_view source, std::string_view target);

}  // namespace vellicor

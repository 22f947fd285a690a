#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/interface_texts.h"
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
  // Files written, counted once per source converted (zero after "Cancel
  // All", which takes them back), and sources the user chose to skip at a
  // target-exists question (Skip, Skip All).
  std::size_t converted = 0;
  std::size_t skipped = 0;
};

// The failure lines of the file jobs, worded in `texts`: the host's language.
// A reason that is one of the common system messages (a missing file, no
// permission, a full disk) or one of the reader's own is given in that
// language too; any other system message is shown as the system words it.
std::string CannotReadLine(const Failure& failure, const InterfaceTexts& texts);
std::string CannotWriteLine(std::string_view target, std::string_view reason,
                            const InterfaceTexts& texts);
// A source whose conversion needs more memory than there is; `reason` (may be
// empty) says more, e.g. the bound that symbol replacements would pass.
std::string NotEnoughMemoryLine(std::string_view source, std::string_view reason,
                                const InterfaceTexts& texts);

// `reason` (a system's or the file reader's message) in the language of
// `texts` when it is one the texts carry, otherwise as it is.
std::string ReasonText(std::string_view reason, const InterfaceTexts& texts);

// Runs `convert`, the conversion of one source, and returns what it returns;
// when the conversion runs out of memory or its symbol replacements would
// grow the text beyond their bound, calls `failed` with the line that
// reports `source` and returns what that returns. So one huge or hostile file
// fails alone instead of ending the process.
template <typename Convert, typename Failed>
auto ConvertWithinMemory(std::string_view source, const InterfaceTexts& texts, Convert convert,
                         Failed failed) {
  try {
    return convert();
  } catch (const std::bad_alloc&) {
    return failed(NotEnoughMemoryLine(source, "", texts));
  } catch (const std::length_error& error) {
    return failed(NotEnoughMemoryLine(source, error.what(), texts));
  }
}

// True when something is at `target`: a file, a folder, or a symbolic link,
// even one that points nowhere (writing would go through it, so it is an
// existing target that --overwrite or the user must agree to).
bool TargetExists(std::string_view target);

// True when `source` and `target` name the same existing file, so that
// writing the target would destroy the source.
bool IsSameFile(std::string_view source, std::string_view target);

}  // namespace vellicor

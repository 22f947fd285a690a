/*
 * Answers the engine's questions for the command-line converter without asking anyone. A target
 * this run wrote itself is always replaced; any other existing target follows the --overwrite or
 * --skip-existing choice, or is refused and the run marked failed. Error lines are either kept for
 * a watch or written to standard error after clearing the progress bar. Each interrupt check turns
 * a pending signal into a stop request in the shared run context.
 */
#include "cli/cli_job_host.h"

#include <ostream>

#include "jobs/job_result.h"

namespace vellicor::cli {

TargetExistsAnswer CliJobHost::AskTargetExists(std::string_view target_path, bool batch) {
  // Targets registered with AllowReplacing skip the command-line rule entirely, so a watch can
  // rewrite its own output.
  if (replaceable_.contains(target_path)) {
    return batch ? TargetExistsAnswer::OverwriteAll : TargetExistsAnswer::Overwrite;
  }
  switch (existing_) {
    case ExistingTargets::Overwrite:
      return batch ? TargetExistsAnswer::OverwriteAll : TargetExistsAnswer::Overwrite;
    case ExistingTargets::Skip:
      if (kept_lines_ != nullptr) {
        Say(CannotWriteLine(target_path, "the file exists already (left alone: --skip-existing)",
                            Texts()));
      }
      // A single target is "skipped" by ending the run before it is written.
      return batch ? TargetExistsAnswer::SkipAll : TargetExistsAnswer::Cancel;
    case ExistingTargets::Refuse:
      break;
  }
  Say(CannotWriteLine(target_path, "the file exists already (use --overwrite or --skip-existing)",
                      Texts()));
  // A refused target marks the run failed: in a batch only this file is skipped, while a single
  // target ends the run.
  failed_ = true;
  return batch ? TargetExistsAnswer::Skip : TargetExistsAnswer::Cancel;
}

std::optional<std::string> CliJobHost::AskNewTargetName(std::string_view, std::string_view) {
  return std::nullopt;  // never asked: this host does not answer Rename
}

void CliJobHost::ReportError(std::string_view message) {
  failed_ = true;
  // Each line of a multi-line message gets its own prefix; a trailing newline adds no empty line,
  // e.g. "a\nb\n" gives "a" and "b".
  while (!message.empty()) {
    const std::size_t end = message.find('\n');
    Say(message.substr(0, end));
    message = end == std::string_view::npos ? std::string_view() : message.substr(end + 1);
  }
}

void CliJobHost::SetBatchCaption(int file_number, int file_count) {
  bar_.SetFile(file_number, file_count);
}

void CliJobHost::SetSourceLabel(std::string_view source_path) {
  bar_.SetName(source_path);
}

void CliJobHost::SetTotalProgress(int percent) {
  bar_.SetPercent(percent);
}

void CliJobHost::ProcessPendingEvents() {
  if (Interrupted() != 0) run_.StopRequested = true;
}

void CliJobHost::Say(std::string_view line) {
  if (kept_lines_ != nullptr) {
    kept_lines_->emplace_back(line);
  } else {
    PrintLine(line);
  }
}

void CliJobHost::PrintLine(std::string_view line) {
  // The bar is cleared first so the message is not written into a partly drawn bar.
  bar_.Clear();
  err_ << "vellicor-convert: " << line << '\n' << std::flush;
}

}  // namespace vellicor::cli

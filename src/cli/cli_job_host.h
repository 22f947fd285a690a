#pragma once

#include <atomic>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/progress_bar.h"
#include "jobs/job_host.h"

namespace vellicor::cli {

// The converter's JobHost: nobody is asked anything. An existing target is
// overwritten, skipped or reported as not converted, as the command line
// says; errors go to standard error, one line each; progress goes to the
// bar, which draws only when it is enabled; nothing is opened in a browser.
class CliJobHost : public JobHost {
 public:
  CliJobHost(std::ostream& err, ExistingTargets existing, ProgressBar& bar,
             const std::atomic<int>* interrupt = nullptr)
      : err_(err), existing_(existing), bar_(bar), interrupt_(interrupt) {}

  // The signal that asked the process to stop, or 0.
  int Interrupted() const { return interrupt_ != nullptr ? interrupt_->load() : 0; }

  // Where the engine and the batch job look for Stop: a SIGINT or SIGTERM
  // that arrived meanwhile stops the run.
  void ProcessPendingEvents() override;

  // True once an error was reported or an existing target was refused.
  bool Failed() const { return failed_; }

  RunContext& Context() override { return run_; }
  TargetExistsAnswer AskTargetExists(std::string_view target_path, bool batch) override;
  std::optional<std::string> AskNewTargetName(std::string_view target_path,
                                              std::string_view bare_name) override;
  void ReportError(std::string_view message) override;
  void SetBatchCaption(int file_number, int file_count) override;
  void SetSourceLabel(std::string_view source_path) override;
  void SetTargetLabel(std::string_view) override {}
  void SetTotalProgress(int percent) override;
  void OpenInBrowser(std::string_view) override {}

  // Writes one line "vellicor-convert: <line>" to standard error.
  void PrintLine(std::string_view line);

  // For --watch: while `lines` is set, the errors and refused targets of a
  // conversion are appended to it instead of written to standard error (the
  // watch writes one line per conversion), and a target that exists is only
  // left alone with --skip-existing after saying so.
  void KeepErrorLines(std::vector<std::string>* lines) { kept_lines_ = lines; }

  // For --watch: `target` was written by this run, and is replaced by the
  // next conversion without the rule of --overwrite and --skip-existing.
  void AllowReplacing(std::string target) { replaceable_.insert(std::move(target)); }

 private:
  // An error line: kept for the watch, or written to standard error.
  void Say(std::string_view line);

  std::ostream& err_;
  ExistingTargets existing_;
  ProgressBar& bar_;
  const std::atomic<int>* interrupt_;
  RunContext run_;
  bool failed_ = false;
  std::vector<std::string>* kept_lines_ = nullptr;
  std::set<std::string, std::less<>> replaceable_;
};

}  // namespace vellicor::cli

/*
 * Decides whether a batch of Files List rows can run at the same time and, if so, runs each row as
 * its own Files List job on worker threads. CanConvertInParallel compares the rows' sources and
 * targets by their weakly canonical paths. ConvertInParallel's workers take rows from a shared
 * atomic counter and leave each row's messages in that row's slot. The calling thread takes the
 * slots in row order and hands them to the progress bar and `err`, so output order does not depend
 * on which thread finished first.
 */
#include "cli/parallel_batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "cli/cli_job_host.h"
#include "text/paths.h"

namespace vellicor::cli {
namespace {

namespace fs = std::filesystem;

// The path a file is known by, whatever way it was named.
std::string FileIdentity(const std::string& path) {
  std::error_code error;
  // Resolves "." and ".." and the links of the parts that exist, so "a/../b.txt" and "b.txt" give
  // one identity; on an error the path as given is used.
  const fs::path canonical = fs::weakly_canonical(PathFromUtf8(path), error);
  return error ? path : PathToUtf8(canonical);
}

// What one row's run left: its messages and whether it failed.
struct RowOutcome {
  std::string messages;
  bool failed = false;
  // Set only after the outcome is stored, because an empty `messages` cannot tell a finished row
  // from one that has not run.
  bool done = false;
};

}  // namespace

bool CanConvertInParallel(const std::vector<FilesListRow>& rows, const Settings& settings,
                          ExistingTargets existing) {
  std::set<std::string> sources;
  std::set<std::string> targets;
  for (const FilesListRow& row : rows) {
    const std::string source = RowSourcePath(row);
    const std::string target = TargetBesideSource(source, settings.ReplaceSpaceInNames);
    if (existing == ExistingTargets::Refuse) {
      std::error_code ignored;
      // Under Refuse, an existing target is a case the sequential run handles, so the batch does
      // not run in parallel.
      if (fs::exists(PathFromUtf8(target), ignored)) return false;
    }
    if (!sources.insert(FileIdentity(source)).second) return false;
    if (!targets.insert(FileIdentity(target)).second) return false;
  }
  for (const std::string& target : targets) {
    // A target that is another row's source would be written while that row reads it.
    if (sources.contains(target)) return false;
  }
  return true;
}

bool ConvertInParallel(const std::vector<FilesListRow>& rows, const Settings& settings,
                       const RunContext& run, const std::optional<std::string>& title,
                       ExistingTargets existing, int jobs, std::ostream& err, ProgressBar& bar) {
  std::vector<RowOutcome> outcomes(rows.size());
  std::mutex mutex;
  std::condition_variable row_done;
  std::atomic<std::size_t> next_row{0};

  auto convert_rows = [&] {
    // Each next_row++ hands one distinct index to one thread; a thread ends once the counter
    // passes the last row.
    for (std::size_t i = next_row++; i < rows.size(); i = next_row++) {
      std::ostringstream messages;
      // Each row writes into its own stream with a disabled bar, so no worker touches `err` or the
      // shared bar.
      ProgressBar no_bar(messages, false);
      CliJobHost host(messages, existing, no_bar);
      host.Context() = run;
      Settings row_settings = settings;
      RunFilesListJob(host, row_settings, std::span<const FilesListRow>(&rows[i], 1), title);
      const std::lock_guard<std::mutex> lock(mutex);
      outcomes[i] = {messages.str(), host.Failed(), true};
      row_done.notify_all();
    }
  };
  const std::size_t thread_count =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), rows.size());
  std::vector<std::jthread> threads;
  for (std::size_t t = 0; t < thread_count; ++t) threads.emplace_back(convert_rows);

  bool all_converted = true;
  // Capped at 2^30 so the count fits the bar's int.
  const int count = static_cast<int>(std::min<std::size_t>(rows.size(), 1 << 30));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::unique_lock<std::mutex> lock(mutex);
    // Waits for row i even when later rows are done, which keeps the messages in row order.
    row_done.wait(lock, [&] { return outcomes[i].done; });
    const RowOutcome outcome = std::move(outcomes[i]);
    lock.unlock();
    bar.SetFile(static_cast<int>(std::min<std::size_t>(i + 1, count)), count);
    bar.SetName(RowSourcePath(rows[i]));
    bar.SetPercent(static_cast<int>((i + 1) * 100 / rows.size()));
    if (!outcome.messages.empty()) {
      bar.Clear();
      err << outcome.messages << std::flush;
    }
    all_converted = all_converted && !outcome.failed;
  }
  return all_converted;
}

}  // namespace vellicor::cli

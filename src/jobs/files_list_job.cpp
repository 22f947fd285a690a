#include "jobs/files_list_job.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <system_error>
#include <unordered_set>

#include "jobs/streamed_document.h"
#include "jobs/target_policy.h"
#include "jobs/title_template.h"
#include "text/paths.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

bool FileExists(std::string_view path) {
  std::error_code ignored;
  return !path.empty() && fs::exists(PathFromUtf8(path), ignored);
}

std::uint64_t CurrentSize(std::string_view path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(PathFromUtf8(path), error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

// The folder a target goes into; a bare name goes into the current folder.
bool TargetFolderExists(std::string_view target) {
  fs::path folder = PathFromUtf8(target).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ignored;
  return fs::is_directory(folder, ignored);
}

bool IsRegularFile(std::string_view path) {
  std::error_code ignored;
  return fs::is_regular_file(PathFromUtf8(path), ignored);
}

int ClampToInt(std::uint64_t value) {
  return value > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// Passes the engine's progress of one file on to the host, and moves the
// total bar along with the file bar: the part of the file converted so far
// counts towards the run, so the total bar does not wait for a large file to
// end. The bar's start and end (5 and 100) leave the total bar to the job.
class FileProgressRelay : public ConversionObserver {
 public:
  FileProgressRelay(JobHost& host, std::function<void(std::uint64_t)> show_total,
                    std::uint64_t done_before, std::uint64_t file_size)
      : host_(host),
        show_total_(std::move(show_total)),
        done_before_(done_before),
        file_size_(file_size) {}

  void SetStatusProgress(int percent) override { host_.SetStatusProgress(percent); }
  void SetFileProgress(int percent) override {
    host_.SetFileProgress(percent);
    if (percent > 5 && percent < 100) {
      show_total_(done_before_ + file_size_ / 100 * static_cast<std::uint64_t>(percent));
    }
  }
  void ProcessPendingEvents() override { host_.ProcessPendingEvents(); }

 private:
  JobHost& host_;
  std::function<void(std::uint64_t)> show_total_;
  std::uint64_t done_before_;
  std::uint64_t file_size_;
};

class FilesListRun {
 public:
  FilesListRun(JobHost& host, Settings& settings, std::span<const FilesListRow> rows,
               const std::optional<std::string>& title)
      : host_(host), settings_(settings), run_(host.Context()), rows_(rows), title_(title) {
    policy_.batch = true;
  }

  JobResult Run() {
    run_.ConversionMode = ConversionMode::FilesList;
    const int row_count = ClampToInt(rows_.size());
    host_.SetBatchCaption(1, row_count);
    std::uint64_t total = 0;
    for (const FilesListRow& row : rows_) total += row.Size;
    step_ = std::max<std::uint64_t>(total / 100, 1);

    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const bool go_on = ConvertWithinMemory(
          RowSourcePath(rows_[i]), host_.Texts(), [&] { return ConvertRow(i); },
          [&](std::string line) { return NotConverted(std::move(line)); });
      if (!go_on) break;
    }
    return Finish();
  }

 private:
  // Converts one row; false when the run ends here.
  bool ConvertRow(std::size_t index) {
    // Between files is where a Stop or a Cancel clicked meanwhile arrives.
    // Cancel is honoured here too, so it ends the run even when no engine
    // stage that watches for it runs (preformatted text).
    host_.ProcessPendingEvents();
    if (run_.StopRequested || run_.ProgressCancelled) return End(JobEnd::Stopped);

    const std::string source = RowSourcePath(rows_[index]);
    if (!FileExists(source)) {
      const std::string reason =
          std::make_error_code(std::errc::no_such_file_or_directory).message();
      return NotConverted(
          CannotReadLine(Failure{Failure::Kind::NotFound, source, reason}, host_.Texts()));
    }
    host_.SetBatchCaption(ClampToInt(index + 1), ClampToInt(rows_.size()));
    host_.SetSourceLabel(source);
    file_done_before_ = done_;
    file_size_ = CurrentSize(source);
    done_ += file_size_;

    std::string target = TargetBesideSource(source, settings_.ReplaceSpaceInNames);
    host_.SetTargetLabel(target);
    if (TargetExists(target)) {
      if (IsSameFile(source, target))
        return NotConverted(
            CannotWriteLine(target, host_.Texts()[Text::kTargetIsSource], host_.Texts()));
      if (!policy_.overwriteAll) {
        if (policy_.skipAll) return Skipped();
        const std::string asked = target;
        const bool skip = AskTargetExists(host_, target, policy_);
        if (!CanStillCancel()) DropKeptContent();
        if (skip) return Skipped();
        if (policy_.cancelAll) return End(JobEnd::Cancelled);
        if (target != asked) {
          host_.SetTargetLabel(target);
          if (IsSameFile(source, target))
            return NotConverted(
                CannotWriteLine(target, host_.Texts()[Text::kTargetIsSource], host_.Texts()));
        }
      }
    }
    if (!TargetFolderExists(target)) {
      return NotConverted(
          CannotWriteLine(target, host_.Texts()[Text::kFolderMissing], host_.Texts()));
    }

    Expected<OpenedSource> opened = OpenSource(source, settings_.Encoding);
    if (!opened) return NotConverted(CannotReadLine(opened.error(), host_.Texts()));
    const std::string title = title_ ? *title_ : MakeTitle(source, opened->first_block, settings_);
    if (settings_.Template && !template_text_ && !ReadTemplate()) return false;
    return ConvertInto(target, *opened, title);
  }
  // Reads the template on its first use in the run; false after reporting
  // a template error.
  bool ReadTemplate() {
    if (!FileExists(settings_.TemplateFile)) return TemplateFailed(TemplateError::NotFound);
    Expected<std::string, TemplateError> read = ReadTemplateFile(settings_.TemplateFile);
    if (!read) return TemplateFailed(read.error());
    template_text_ = std::move(*read);
    return true;
  }

  // Whether a later question can still end the run with Cancel All, which
  // takes back what the run wrote. After an "All" answer nobody is asked
  // again in this run.
  bool CanStillCancel() const { return !policy_.overwriteAll && !policy_.skipAll; }

  // Once the run can no longer be cancelled, the earlier content kept aside
  // is of no more use: it is removed at once rather than at the end of the
  // run, so an interrupted run leaves no hidden copies behind.
  void DropKeptContent() {
    DropBackups(journal_);
    for (WrittenOutput& output : journal_) output.backup.clear();
  }

  // Converts one source into its target; false when the run ends here. An
  // existing file that this run has not written yet first has its content
  // kept aside, so that "Cancel All" can put it back, as long as the run can
  // still be cancelled. (Nothing else can be written over: a folder there
  // makes the write fail, and so does a device or a pipe.)
  int TotalPercent(std::uint64_t bytes) const {
    return ClampToInt(std::min<std::uint64_t>(bytes / step_, 100));
  }

  // The total bar while a file converts: only ever forward.
  void ShowTotalWithinFile(std::uint64_t bytes) {
    const int percent = TotalPercent(bytes);
    if (percent <= total_shown_) return;
    total_shown_ = percent;
    host_.SetTotalProgress(percent);
  }

  bool ConvertInto(const std::string& target, OpenedSource& source, const std::string& title) {
    const bool first_write = !written_targets_.contains(target);
    WrittenOutput output{target, {}};
    if (first_write && CanStillCancel() && IsRegularFile(target)) {
      Expected<std::string> backup = KeepEarlierContent(target);
      if (!backup) {
        return NotConverted(CannotWriteLine(
            target, "its earlier content cannot be kept aside: " + backup.error().message,
            host_.Texts()));
      }
      output.backup = std::move(*backup);
    }
    FileProgressRelay relay(
        host_, [this](std::uint64_t bytes) { ShowTotalWithinFile(bytes); }, file_done_before_,
        file_size_);
    StreamedOutcome outcome;
    try {
      outcome =
          ConvertSourceToFile(source, PathFromUtf8(target), title,
                              template_text_ ? &*template_text_ : nullptr, settings_, run_, relay);
    } catch (...) {
      DropBackups({output});  // the file fails as a whole; its copy goes
      throw;
    }
    if (outcome.end != StreamedEnd::Written) DropBackups({output});
    switch (outcome.end) {
      case StreamedEnd::Written:
        break;
      case StreamedEnd::Stopped:
        return End(JobEnd::Stopped);
      case StreamedEnd::TemplateFailed:
        return TemplateFailed(outcome.template_error);
      case StreamedEnd::ReadFailed:
        return NotConverted(CannotReadLine(outcome.failure, host_.Texts()));
      case StreamedEnd::WriteFailed:
        return NotConverted(CannotWriteLine(target, outcome.failure.message, host_.Texts()));
    }
    total_shown_ = TotalPercent(done_);
    host_.SetTotalProgress(total_shown_);
    ++converted_;
    if (!first_write) return true;
    written_targets_.insert(target);
    journal_.push_back(std::move(output));
    return true;
  }

  // Notes a source the user chose to skip; the run goes on.
  bool Skipped() {
    ++skipped_;
    return true;
  }

  // Notes a file that was not converted; the run goes on.
  bool NotConverted(std::string line) {
    failures_.push_back(std::move(line));
    return true;
  }

  bool End(JobEnd end) {
    end_ = end;
    return false;
  }

  bool TemplateFailed(TemplateError kind) {
    // The message names the file before ReportTemplateError clears it.
    const std::string file = settings_.TemplateFile;
    ReportTemplateError(host_, settings_, kind, file);
    return End(JobEnd::TemplateFailed);
  }

  JobResult Finish() {
    JobResult result;
    result.end = end_;
    result.skipped = skipped_;
    if (end_ == JobEnd::Cancelled) {
      std::vector<std::string> not_restored = DeleteWrittenOutputs(journal_);
      failures_.insert(failures_.end(), not_restored.begin(), not_restored.end());
    } else {
      result.converted = converted_;
      DropBackups(journal_);
      for (const WrittenOutput& output : journal_) result.written.push_back(output.target);
    }
    if (!failures_.empty()) host_.ReportError(JoinLines(failures_));
    result.failures = std::move(failures_);
    return result;
  }

  JobHost& host_;
  Settings& settings_;
  RunContext& run_;
  std::span<const FilesListRow> rows_;
  const std::optional<std::string>& title_;

  TargetPolicy policy_;
  std::uint64_t step_ = 1;
  std::uint64_t done_ = 0;
  std::uint64_t file_done_before_ = 0;  // done_ before the file being converted
  std::uint64_t file_size_ = 0;
  int total_shown_ = 0;
  std::optional<std::string> template_text_;
  std::vector<WrittenOutput> journal_;
  std::unordered_set<std::string> written_targets_;
  std::vector<std::string> failures_;
  std::size_t converted_ = 0;
  std::size_t skipped_ = 0;
  JobEnd end_ = JobEnd::Completed;
};

}  // namespace

std::string RowSourcePath(const FilesListRow& row) {
  std::string path = row.Path;
  if (!path.empty() && !IsPathSeparator(path.back())) path += kPathSeparator;
  return path + row.Filename;
}

JobResult RunFilesListJob(JobHost& host, Settings& settings, std::span<const FilesListRow> rows,
                          const std::optional<std::string>& title) {
  return FilesListRun(host, settings, rows, title).Run();
}

}  // namespace vellicor

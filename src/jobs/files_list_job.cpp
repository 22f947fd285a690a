#include "jobs/files_list_job.h"

#include <algorithm>
#include <climits>
#include <filesystem>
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

constexpr std::string_view kTargetIsSource = "it is the source file itself";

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
      if (!ConvertRow(i)) break;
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
      return NotConverted(CannotReadLine(Failure{Failure::Kind::NotFound, source, reason}));
    }
    host_.SetBatchCaption(ClampToInt(index + 1), ClampToInt(rows_.size()));
    host_.SetSourceLabel(source);
    done_ += CurrentSize(source);

    std::string target = TargetBesideSource(source, settings_.ReplaceSpaceInNames);
    host_.SetTargetLabel(target);
    if (FileExists(target)) {
      if (IsSameFile(source, target)) return NotConverted(CannotWriteLine(target, kTargetIsSource));
      if (!policy_.overwriteAll) {
        if (policy_.skipAll) return true;
        const std::string asked = target;
        if (AskTargetExists(host_, target, policy_)) return true;
        if (policy_.cancelAll) return End(JobEnd::Cancelled);
        if (target != asked) {
          host_.SetTargetLabel(target);
          if (IsSameFile(source, target))
            return NotConverted(CannotWriteLine(target, kTargetIsSource));
        }
      }
    }
    if (!TargetFolderExists(target)) {
      return NotConverted(CannotWriteLine(target, "its folder does not exist"));
    }

    Expected<OpenedSource> opened = OpenSource(source, settings_.Encoding);
    if (!opened) return NotConverted(CannotReadLine(opened.error()));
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

  // Converts one source into its target; false when the run ends here. An
  // existing file that this run has not written yet first has its content
  // kept aside, so that "Cancel All" can put it back. (Nothing else can be
  // written over: a folder there makes the write fail.)
  bool ConvertInto(const std::string& target, OpenedSource& source, const std::string& title) {
    const bool first_write = !written_targets_.contains(target);
    WrittenOutput output{target, {}};
    if (first_write && IsRegularFile(target)) {
      Expected<std::string> backup = KeepEarlierContent(target);
      if (!backup) {
        return NotConverted(CannotWriteLine(
            target, "its earlier content cannot be kept aside: " + backup.error().message));
      }
      output.backup = std::move(*backup);
    }
    const StreamedOutcome outcome =
        ConvertSourceToFile(source, PathFromUtf8(target), title,
                            template_text_ ? &*template_text_ : nullptr, settings_, run_, host_);
    if (outcome.end != StreamedEnd::Written) DropBackups({output});
    switch (outcome.end) {
      case StreamedEnd::Written:
        break;
      case StreamedEnd::Stopped:
        return End(JobEnd::Stopped);
      case StreamedEnd::TemplateFailed:
        return TemplateFailed(outcome.template_error);
      case StreamedEnd::ReadFailed:
        return NotConverted(CannotReadLine(outcome.failure));
      case StreamedEnd::WriteFailed:
        return NotConverted(CannotWriteLine(target, outcome.failure.message));
    }
    host_.SetTotalProgress(ClampToInt(std::min<std::uint64_t>(done_ / step_, 100)));
    if (!first_write) return true;
    written_targets_.insert(target);
    journal_.push_back(std::move(output));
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
    if (end_ == JobEnd::Cancelled) {
      std::vector<std::string> not_restored = DeleteWrittenOutputs(journal_);
      failures_.insert(failures_.end(), not_restored.begin(), not_restored.end());
    } else {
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
  std::optional<std::string> template_text_;
  std::vector<WrittenOutput> journal_;
  std::unordered_set<std::string> written_targets_;
  std::vector<std::string> failures_;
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

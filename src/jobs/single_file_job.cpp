/*
 * Runs one Single File conversion: opens the source, settles an existing target with the user,
 * reads the template when it is on and present, streams the page into the target and hands back
 * what happened for the window. SingleFileRun carries one result through every step, and each exit
 * returns it moved out, so an object serves a single Run. Each failure line is both reported to
 * the host and kept in failures, and running out of memory anywhere in Convert becomes such a line
 * through ConvertWithinMemory.
 */
#include "jobs/single_file_job.h"

#include <filesystem>
#include <system_error>

#include "jobs/streamed_document.h"
#include "jobs/target_policy.h"
#include "jobs/title_template.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

// Unlike TargetExists this follows links, and any error counts as missing, so a template file that
// cannot be reached makes the run write the complete document.
bool FileExists(std::string_view path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::exists(PathFromUtf8(path), ignored);
}

class SingleFileRun {
 public:
  SingleFileRun(JobHost& host, Settings& settings, std::string_view source_path,
                std::string_view target_path)
      : host_(host), settings_(settings), run_(host.Context()), source_path_(source_path) {
    // The target starts as given; the question below may rename it in place through the reference
    // taken in Convert.
    result_.target_path = target_path;
  }

  SingleFileResult Run(const std::optional<std::string>& title) {
    return ConvertWithinMemory(
        source_path_, host_.Texts(), [&] { return Convert(title); },
        [&](std::string line) { return Fail(std::move(line)); });
  }

 private:
  SingleFileResult Convert(const std::optional<std::string>& title) {
    run_.ConversionMode = ConversionMode::SingleFile;
    host_.SetStatusProgress(0);

    Expected<OpenedSource> source = OpenSource(source_path_, settings_.Encoding);
    // The source is opened before any question, so the user is never asked about a target whose
    // source cannot be read.
    if (!source) return Fail(CannotReadLine(source.error(), host_.Texts()));
    // Reading a large file takes a while; a run stopped meanwhile asks
    // nothing more.
    if (run_.StopRequested || run_.ProgressCancelled) {
      result_.end = JobEnd::Stopped;
      return std::move(result_);
    }

    std::string& target = result_.target_path;
    if (TargetExists(target)) {
      // Checked before asking, since agreeing to overwrite would destroy the source.
      if (IsSameFile(source_path_, target))
        return Fail(CannotWriteLine(target, host_.Texts()[Text::kTargetIsSource], host_.Texts()));
      TargetPolicy policy;
      // The name as asked is kept to restore it when the user cancels and to tell whether the user
      // renamed the target.
      const std::string asked = target;
      AskTargetExists(host_, target, policy);
      if (policy.cancelAll) {
        result_.target_path = asked;
        result_.end = JobEnd::Cancelled;
        return std::move(result_);
      }
      // A new name is written without a further question, but never over
      // the source.
      if (target != asked && IsSameFile(source_path_, target)) {
        return Fail(CannotWriteLine(target, host_.Texts()[Text::kTargetIsSource], host_.Texts()));
      }
    }

    const std::string document_title =
        title ? *title : MakeTitle(source_path_, source->first_block, settings_);
    std::optional<std::string> template_text;
    // A template that is on but whose file is absent is skipped here, so template_text stays empty
    // and the complete document is written.
    if (settings_.Template && FileExists(settings_.TemplateFile)) {
      Expected<std::string, TemplateError> read = ReadTemplateFile(settings_.TemplateFile);
      if (!read) return TemplateFailed(read.error());
      template_text = std::move(*read);
    }
    const StreamedOutcome outcome =
        ConvertSourceToFile(*source, PathFromUtf8(target), document_title,
                            template_text ? &*template_text : nullptr, settings_, run_, host_);
    switch (outcome.end) {
      case StreamedEnd::Written:
        break;
      case StreamedEnd::Stopped:
        result_.end = JobEnd::Stopped;
        return std::move(result_);
      case StreamedEnd::TemplateFailed:
        return TemplateFailed(outcome.template_error);
      case StreamedEnd::ReadFailed:
        return Fail(CannotReadLine(outcome.failure, host_.Texts()));
      case StreamedEnd::WriteFailed:
        return Fail(CannotWriteLine(target, outcome.failure.message, host_.Texts()));
    }
    // The bar is reset, the output marked ready and the target listed only once the file was
    // really written; the browser is opened only after that.
    host_.SetStatusProgress(0);
    result_.output_ready = true;
    result_.written.push_back(target);
    if (settings_.Browse) host_.OpenInBrowser(target);
    return std::move(result_);
  }

  SingleFileResult Fail(std::string line) {
    host_.ReportError(line);
    result_.failures.push_back(std::move(line));
    return std::move(result_);
  }

  SingleFileResult TemplateFailed(TemplateError kind) {
    // The message names the file before ReportTemplateError clears it.
    const std::string file = settings_.TemplateFile;
    ReportTemplateError(host_, settings_, kind, file);
    result_.end = JobEnd::TemplateFailed;
    return std::move(result_);
  }

  JobHost& host_;
  Settings& settings_;
  RunContext& run_;
  std::string source_path_;
  SingleFileResult result_;
};

}  // namespace

SingleFileResult RunSingleFileJob(JobHost& host, Settings& settings, std::string_view source_path,
                                  std::string_view target_path,
                                  const std::optional<std::string>& title) {
  // A temporary run: its result is moved out by Run, so it is never used again.
  return SingleFileRun(host, settings, source_path, target_path).Run(title);
}

}  // namespace vellicor

#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <istream>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

#include "cli/cli_job_host.h"
#include "cli/options.h"
#include "cli/parallel_batch.h"
#include "cli/progress_bar.h"
#include "cli/source_rows.h"
#include "cli/watch.h"
#include "engine/convert.h"
#include "engine/table.h"
#include "i18n/language_files.h"
#include "jobs/files_list_job.h"
#include "jobs/job_result.h"
#include "jobs/single_file_job.h"
#include "jobs/streamed_document.h"
#include "jobs/target_document.h"
#include "jobs/title_template.h"
#include "platform/native/file_watcher.h"
#include "platform/native/process.h"
#include "platform/native/program_layout.h"
#include "platform/native/spooled_input.h"
#include "settings/settings_file.h"
#include "text/line_ends.h"
#include "text/paths.h"
#include "text/text_encoding.h"
#include "text/text_file.h"

#ifndef VELLICOR_VERSION
#define VELLICOR_VERSION "unknown"
#endif

namespace vellicor::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// A progress bar is worth drawing for more files or bytes than these; a
// smaller batch is done before the bar would be seen.
constexpr std::size_t kFewFiles = 4;
constexpr std::uint64_t kFewBytes = 4 * 1024 * 1024;

int UsageFailure(std::ostream& err, std::string_view message) {
  err << "vellicor-convert: " << message << " (see vellicor-convert --help)\n";
  return kExitUsage;
}

// Why standard output could not take everything written to it (a full disk,
// a closed pipe), or nothing when it did: such a run must fail, never pass
// for a success with its output lost.
// The caller clears errno before it starts writing, so that the reason of
// the first failed write is still there.
std::optional<std::string> StandardOutputFailure(std::ostream& out) {
  out.flush();
  if (out) return std::nullopt;
  const int code = errno;
  return "cannot write to standard output: " +
         (code != 0 ? WriteFailureReason(code) : std::string("write error"));
}

int FinishStandardOutput(std::ostream& out, std::ostream& err) {
  const std::optional<std::string> failure = StandardOutputFailure(out);
  if (!failure) return kExitSuccess;
  err << "vellicor-convert: " << *failure << '\n' << std::flush;
  return kExitFailure;
}

std::string ReadAll(std::istream& in) {
  std::string bytes;
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

// Standard input as an editor holds it: decoded like a text file (up to its
// first zero byte), every line end made CR LF.
std::string EditorText(std::istream& in, std::string_view legacy_charset) {
  std::string text = DecodeTextUpToZero(ReadAll(in), legacy_charset).text;
  ToCrLfLineEnds(text);
  return text;
}

// The files list of a batch run, with the sizes the files have now.
std::vector<FilesListRow> RowsOf(const std::vector<std::string>& files) {
  std::vector<FilesListRow> rows;
  rows.reserve(files.size());
  for (const std::string& file : files) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(PathFromUtf8(file), error);
    rows.push_back({std::string(FileNamePart(file)), std::string(FolderPart(file)),
                    error ? 0 : static_cast<std::uint64_t>(size), ""});
  }
  return rows;
}

bool IsExistingFile(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && fs::exists(PathFromUtf8(path), ignored);
}

bool IsLargeBatch(const std::vector<FilesListRow>& rows) {
  std::uint64_t total = 0;
  for (const FilesListRow& row : rows) total += row.Size;
  return rows.size() > kFewFiles || total > kFewBytes;
}

// One run of the converter: the options, the settings they lead to, and the
// host that reports what happens.
class Converter {
 public:
  Converter(const Options& options, const Environment& environment, std::istream& in,
            std::ostream& out, std::ostream& err)
      : options_(options),
        environment_(environment),
        in_(in),
        out_(out),
        rows_(BatchRows()),
        bar_(err, environment.stderr_is_terminal && !options.quiet && IsLargeBatch(rows_)),
        host_(err, options.existing, bar_, environment.interrupt),
        run_(host_.Context()),
        err_(err) {}

  int Run() {
    const int status = ConvertWithinMemory(
        SourceName(), host_.Texts(), [&] { return RunUnguarded(); },
        [&](std::string line) {
          host_.ReportError(line);
          return kExitFailure;
        });
    // Ctrl+C is how a watch ends, not a failure.
    if (options_.watch) return status;
    if (const int signal_number = host_.Interrupted()) return InterruptedStatus(signal_number);
    return status;
  }

 private:
  // What a failure of the whole run names as its source: the file, or
  // standard input.
  std::string SourceName() const {
    if (options_.text_block || options_.table || options_.files.empty() ||
        options_.files.front() == "-") {
      return "standard input";
    }
    return options_.files.front();
  }

  int RunUnguarded() {
    if (!LoadSettings()) return kExitFailure;
    if (const int status = ApplyOptions(); status != kExitSuccess) return status;
    if (options_.write_settings && !WriteSettings()) return kExitFailure;

    if (options_.text_block) return ConvertTextBlock();
    if (options_.table) return ConvertRows();
    if (options_.files.empty()) return kExitSuccess;  // only --write-settings
    if (options_.watch) return Watch();
    const std::string& file = options_.files.front();
    if (file == "-") return ConvertStandardInput();
    if (options_.output && *options_.output == "-") return ConvertFileToStandardOutput(file, file);
    if (options_.output) {
      RunSingleFileJob(host_, settings_, file, *options_.output, options_.title);
    } else if (JobCount() > 1 && rows_.size() > 1 &&
               CanConvertInParallel(rows_, settings_, options_.existing)) {
      const bool converted =
          ConvertInParallel(rows_, settings_, run_, options_.title, options_.existing, JobCount(),
                            err_, bar_, environment_.interrupt);
      return converted ? kExitSuccess : kExitFailure;
    } else {
      RunFilesListJob(host_, settings_, rows_, options_.title);
    }
    return host_.Failed() ? kExitFailure : kExitSuccess;
  }

  // --watch: each file as the Single File job converts it, into -o OUT or
  // beside it, again each time it is saved, until Ctrl+C.
  int Watch() {
    std::vector<WatchedFile> files;
    for (const std::string& source : options_.files) {
      files.push_back({source, options_.output
                                   ? *options_.output
                                   : TargetBesideSource(source, settings_.ReplaceSpaceInNames)});
    }
    Expected<std::unique_ptr<FileWatcher>> watcher = FileWatcher::Create();
    if (!watcher) {
      host_.PrintLine(watcher.error().message);
      return kExitFailure;
    }
    std::vector<std::string> lines;
    host_.KeepErrorLines(&lines);
    // Whatever ends the loop, errors go to standard error again afterwards.
    const struct KeptLinesEnd {
      CliJobHost& host;
      ~KeptLinesEnd() { host.KeepErrorLines(nullptr); }
    } kept_lines_end{host_};
    const ConvertWatchedFile convert = [&](const WatchedFile& file) -> std::optional<std::string> {
      lines.clear();
      const SingleFileResult result =
          RunSingleFileJob(host_, settings_, file.source, file.target, options_.title);
      if (result.output_ready) {
        host_.AllowReplacing(result.target_path);
        return std::nullopt;
      }
      if (lines.empty()) return file.source + ": not converted";
      std::string joined = lines.front();
      for (std::size_t i = 1; i < lines.size(); ++i) joined += " " + lines[i];
      return joined;
    };
    return RunWatchLoop(files, **watcher, convert, {out_, err_, environment_.interrupt});
  }

  // Files converted at the same time: as asked, or one per processor.
  int JobCount() const {
    if (options_.jobs) return *options_.jobs;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  }

  std::vector<FilesListRow> BatchRows() const {
    // A watch converts one file at a time, each as the Single File job.
    const bool batch = !options_.watch && !options_.text_block && !options_.table &&
                       !options_.output &&
                       !(options_.files.size() == 1 && options_.files[0] == "-");
    return batch ? RowsOf(options_.files) : std::vector<FilesListRow>();
  }

  // The defaults, with the template of the data folder only when it is
  // there, then the settings file given or the program's own.
  bool LoadSettings() {
    const fs::path& data = environment_.data_directory;
    const fs::path& settings_folder = environment_.settings_directory;
    SystemDefaults system;
    if (!data.empty()) system.program_directory = PathToUtf8(data) + kPathSeparator;
    system.separator = kPathSeparator;
    SetDefaultSettings(settings_, system);
    std::error_code error;
    if (data.empty() || !fs::is_regular_file(data / "Templates" / "default.html", error)) {
      settings_.Template = false;
      settings_.TemplateFile.clear();
    }
    if (options_.settings_file) {
      Expected<Done> loaded = LoadSettingsFile(PathFromUtf8(*options_.settings_file), settings_);
      if (!loaded) {
        host_.PrintLine("Cannot read the settings file \"" + *options_.settings_file +
                        "\": " + loaded.error().message);
        return false;
      }
    } else if (!settings_folder.empty() && fs::exists(settings_folder / kSettingsFileName, error)) {
      // An unreadable settings file leaves the defaults, as at start-up, so
      // its failure is not reported.
      (void)LoadSettingsFile(settings_folder / kSettingsFileName, settings_);
    }
    return true;
  }

  // The opt-in options only turn their settings on: off, the settings decide.
  void ApplyAdditions() {
    if (options_.headings) settings_.Headings = true;
    if (options_.contents) settings_.Contents = true;
    if (options_.style_sheet) settings_.StyleSheet = *options_.style_sheet;
    if (options_.mask_email) settings_.MaskEmail = true;
    if (options_.smart_punctuation) settings_.SmartPunctuation = true;
  }

  // The options that change the settings and the run's values; the
  // template is checked as at start-up.
  int ApplyOptions() {
    SetOutputFlavour(settings_, run_, options_.flavour.value_or(FlavourOfSettings(settings_)));
    // The HTML5 frame and a template's %LANGUAGE% name it.
    run_.DocumentLanguage = InterfaceLanguageTag();
    if (options_.charset) settings_.Encoding = *options_.charset;
    ApplyAdditions();
    if (options_.declare_charset) {
      if (IsNoCharset(settings_.Encoding)) {
        return UsageFailure(err_,
                            "--declare-charset: the settings choose no charset; name one with "
                            "--declare-charset=CHARSET");
      }
      run_.DeclareCharset = true;
    }
    if (options_.template_file) {
      const std::string& file = *options_.template_file;
      if (const std::optional<TemplateError> error = CheckTemplateFile(file)) {
        host_.PrintLine(TemplateErrorMessage(*error, file, host_.Texts()));
        return kExitFailure;
      }
      std::error_code ignored;
      const fs::path absolute = fs::absolute(PathFromUtf8(file), ignored);
      settings_.Template = true;
      settings_.TemplateFile = absolute.empty() ? file : PathToUtf8(absolute);
    } else if (settings_.Template && !settings_.TemplateFile.empty()) {
      if (const std::optional<TemplateError> error = CheckTemplateFile(settings_.TemplateFile)) {
        host_.PrintLine(
            "warning: " + TemplateErrorMessage(*error, settings_.TemplateFile, host_.Texts()) +
            " Converting without a template.");
        settings_.Template = false;
        settings_.TemplateFile.clear();
      }
    }
    return kExitSuccess;
  }

  // The language of the settings' interface language, which an HTML5 page
  // declares; the language files are looked for in the data folder only.
  std::string InterfaceLanguageTag() const {
    const fs::path& data = environment_.data_directory;
    if (data.empty() && settings_.Language != kEnglishInternal) return {};
    return vellicor::InterfaceLanguageTag(settings_.Language, LanguagesDirectory(data));
  }

  bool WriteSettings() {
    const std::string& file = *options_.write_settings;
    if (file == "-") {
      errno = 0;
      out_ << SettingsFileText(settings_, settings_.Mode);
      return FinishOutput() == kExitSuccess;
    }
    Expected<Done> saved = SaveSettingsFile(PathFromUtf8(file), settings_, settings_.Mode);
    if (!saved) host_.PrintLine(CannotWriteLine(file, saved.error().message, host_.Texts()));
    return saved.has_value();
  }

  int ConvertTextBlock() {
    run_.ConversionMode = ConversionMode::TextBlock;
    run_.TransformToCombo = options_.transform_to.value_or(kTransformToParagraphs);
    run_.AutodetectCombo = options_.autodetect.value_or(1);
    const std::string text = EditorText(in_, settings_.Encoding);
    errno = 0;
    out_ << ConvertText("", text, EngineContext{settings_, run_, host_});
    return FinishOutput();
  }

  // The table is written row by row from standard input kept in a spool:
  // one pass finds the widest row, a second one writes the rows.
  int ConvertRows() {
    run_.ConversionMode = ConversionMode::TableToHtml;
    run_.SeparatorCombo = options_.separator.value_or(0);
    run_.VisibleBorderCheck = !options_.no_border;
    Expected<SpooledInput> spool = SpooledInput::From(in_, environment_.interrupt);
    if (!spool) return SpoolFailed(spool.error());
    const char separator = TableSeparator(run_);
    int widest = 0;
    std::size_t total = 0;
    Expected<bool> counted =
        ForEachSourceLine(spool->Path(), settings_.Encoding, [&](std::string_view row) {
          widest = std::max(widest, CountSeparators(row, separator));
          total += row.size() + 1;
          return host_.Interrupted() == 0;
        });
    if (!counted) return SpoolFailed(counted.error());
    if (!*counted) return kExitFailure;
    const EngineContext ctx{settings_, run_, host_};
    errno = 0;
    TableWriter table(
        widest, ctx,
        [this](std::string_view piece) {
          out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        },
        total);
    Expected<bool> written = ForEachSourceLine(
        spool->Path(), settings_.Encoding, [&](std::string_view row) { return table.AddRow(row); });
    if (!written) return SpoolFailed(written.error());
    if (!*written) return kExitFailure;
    table.Finish();
    return FinishOutput();
  }

  // Standard input is kept in a spool and read from there like a file, so
  // that its whole text decides the encoding without being held in memory.
  int ConvertStandardInput() {
    Expected<SpooledInput> spool = SpooledInput::From(in_, environment_.interrupt);
    if (!spool) return SpoolFailed(spool.error());
    // Standard input has no file name to make a title from.
    return ConvertFileToStandardOutput(PathToUtf8(spool->Path()), "");
  }

  // A spool that could not be made, written or read: a run stopped by a
  // signal says nothing more.
  int SpoolFailed(const Failure& failure) {
    if (failure.kind != Failure::Kind::Cancelled) {
      const bool reading = failure.kind != Failure::Kind::Unwritable;
      host_.ReportError(reading ? "Cannot read standard input: " + failure.message
                                : failure.message + " (in \"" + failure.path + "\")");
    }
    return kExitFailure;
  }

  // Converts one file as the Single File job does, streamed to standard
  // output; the title is made as for a source at `title_path`.
  int ConvertFileToStandardOutput(const std::string& file, std::string_view title_path) {
    Expected<OpenedSource> source = OpenSource(file, settings_.Encoding);
    if (!source) {
      host_.ReportError(CannotReadLine(source.error(), host_.Texts()));
      return kExitFailure;
    }
    run_.ConversionMode = ConversionMode::SingleFile;
    const std::string title =
        options_.title ? *options_.title : MakeTitle(title_path, source->first_block, settings_);
    std::optional<std::string> template_text;
    if (!ReadConfiguredTemplate(template_text)) return kExitFailure;
    errno = 0;
    const StreamedOutcome outcome = ConvertSourceToWriter(
        *source,
        [&](std::string_view piece) {
          out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
          return static_cast<bool>(out_);
        },
        title, template_text ? &*template_text : nullptr, settings_, run_, host_);
    switch (outcome.end) {
      case StreamedEnd::Written:
      case StreamedEnd::WriteFailed:
        return FinishOutput();
      case StreamedEnd::TemplateFailed:
        return TemplateFailed(outcome.template_error);
      case StreamedEnd::ReadFailed:
        host_.ReportError(CannotReadLine(outcome.failure, host_.Texts()));
        return kExitFailure;
      default:
        return kExitFailure;
    }
  }

  // The template of a Single File conversion into `template_text`; false
  // after reporting a template that cannot be read. As in the Single File
  // job, a template switched on without its file gives a complete document
  // without one.
  bool ReadConfiguredTemplate(std::optional<std::string>& template_text) {
    if (!settings_.Template || !IsExistingFile(settings_.TemplateFile)) return true;
    Expected<std::string, TemplateError> read = ReadTemplateFile(settings_.TemplateFile);
    if (!read) {
      TemplateFailed(read.error());
      return false;
    }
    template_text = std::move(*read);
    return true;
  }

  int FinishOutput() {
    const std::optional<std::string> failure = StandardOutputFailure(out_);
    if (!failure) return kExitSuccess;
    host_.ReportError(*failure);
    return kExitFailure;
  }

  int TemplateFailed(TemplateError kind) {
    const std::string file = settings_.TemplateFile;
    ReportTemplateError(host_, settings_, kind, file);
    return kExitFailure;
  }

  const Options& options_;
  const Environment& environment_;
  std::istream& in_;
  std::ostream& out_;
  std::vector<FilesListRow> rows_;
  ProgressBar bar_;
  CliJobHost host_;
  RunContext& run_;
  std::ostream& err_;
  Settings settings_;
};

}  // namespace

Environment ProcessEnvironment() {
  Environment environment;
  const ProgramLayout layout = CurrentProgramLayout();
  environment.data_directory = layout.data_directory;
  environment.settings_directory = layout.settings_directory;
  environment.stderr_is_terminal = StandardErrorIsTerminal();
  return environment;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const Environment& environment) {
  std::variant<Options, UsageError> parsed = ParseOptions(args);
  if (const UsageError* usage = std::get_if<UsageError>(&parsed)) {
    return UsageFailure(err, usage->message);
  }
  const Options& options = std::get<Options>(parsed);
  if (options.help) {
    errno = 0;
    out << HelpText();
    return FinishStandardOutput(out, err);
  }
  if (options.version) {
    errno = 0;
    out << "vellicor-convert " << VELLICOR_VERSION << "\n";
    return FinishStandardOutput(out, err);
  }
  return Converter(options, environment, in, out, err).Run();
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  return Run(args, in, out, err, ProcessEnvironment());
}

}  // namespace vellicor::cli

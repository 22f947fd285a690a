#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "jobs/title_template.h"
#include "text/expected.h"
#include "text/new_file.h"
#include "text/source_stream.h"

namespace vellicor {

// A source opened for a streamed conversion, with its first block read
// already: the title is made from it.
struct OpenedSource {
  SourceStream stream;
  std::string first_block;
  // Where it was opened from, for a table of contents, which reads the
  // source once more before the conversion.
  std::string path;
  std::string legacy_charset;
};

// Opens the source file `path` (failing as ReadSourceFile does) and reads its
// first block.
Expected<OpenedSource> OpenSource(std::string_view path, std::string_view legacy_charset);

// How a streamed conversion of a source into a target ended.
enum class StreamedEnd { Written, Stopped, TemplateFailed, ReadFailed, WriteFailed };

struct StreamedOutcome {
  StreamedEnd end = StreamedEnd::Written;
  TemplateError template_error = TemplateError::Invalid;  // with TemplateFailed
  Failure failure;                                        // with ReadFailed and WriteFailed
};

// ConvertToDocument and WriteTargetFile in one streamed pass: the document
// made of `source` (the whole document, or the template's frame filled with
// the converted body) goes to `target` in the bytes WriteTargetFile would
// write, through a temporary file renamed over the target at the end. A
// template without %MAINTEXT% fails before anything is written; a stopped
// conversion, a read error and a write error leave the target untouched.
// With a table of contents the source is read twice: first for its headings
// alone (HeadingScanner), then for the page.
StreamedOutcome ConvertSourceToFile(OpenedSource& source, const std::filesystem::path& target,
                                    std::string_view title, const std::string* template_text,
                                    const Settings& settings, RunContext& run,
                                    ConversionObserver& observer);

// The same, with the target's bytes handed to `write` (standard output).
StreamedOutcome ConvertSourceToWriter(OpenedSource& source, const PieceWriter& write,
                                      std::string_view title, const std::string* template_text,
                                      const Settings& settings, RunContext& run,
                                      ConversionObserver& observer);

}  // namespace vellicor

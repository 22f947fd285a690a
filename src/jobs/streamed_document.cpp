#include "jobs/streamed_document.h"

#include <optional>

#include "engine/convert.h"
#include "engine/heading_scan.h"
#include "engine/stage_worker.h"
#include "engine/stream_convert.h"
#include "jobs/target_document.h"
#include "text/line_ends.h"
#include "text/paths.h"
#include "text/target_encoder.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

// One streamed document: what is known before the first byte is written.
class StreamedDocument {
 public:
  StreamedDocument(OpenedSource& source, std::string_view title, const std::string* template_text,
                   const Settings& settings, RunContext& run, ConversionObserver& observer)
      : source_(source),
        title_(title),
        convert_settings_(settings),
        run_(run),
        observer_(observer) {
    // The frame is left out whenever a template is really applied, and only
    // then (see ConvertToDocument).
    convert_settings_.Template = template_text != nullptr;
    if (template_text == nullptr) {
      declared_charset_ = DocumentCharset(settings, run.DeclareCharset);
      SetPageCharset(run, source.stream.Encoding(), declared_charset_, true);
      return;
    }
    styled_template_ = WithStyleSheet(*template_text, settings);
    Expected<TemplateFrame, TemplateError> frame =
        FillTemplate(styled_template_, title, TemplateEncoding(settings, source.stream.Encoding()),
                     run.DocumentLanguage);
    if (!frame) {
      outcome_ = {StreamedEnd::TemplateFailed, frame.error(), {}};
      return;
    }
    frame_ = std::move(*frame);
    declared_charset_ = TemplateDeclaredCharset(*template_text, settings);
    SetPageCharset(run, source.stream.Encoding(), declared_charset_, false);
  }

  bool TemplateFailed() const { return outcome_.end == StreamedEnd::TemplateFailed; }

  // Writes the target's bytes; false when the conversion was stopped or
  // reading or writing failed.
  bool Write(const PieceWriter& write) {
    const EngineContext ctx{convert_settings_, run_, observer_};
    std::string contents;
    if (ListsContents(convert_settings_, run_) && !ScanContents(contents)) return false;
    // The table of contents goes where the template shows it, otherwise at
    // the top of the body.
    const bool in_frame = frame_ && frame_->ShowsContents();
    if (in_frame) frame_->SetContents(contents);
    TargetEncoder encoder(source_.stream.Encoding(), source_.stream.Rtf(), declared_charset_);
    if (!encoder.Begin(write)) return false;
    const PieceWriter encode = [&](std::string_view html) { return encoder.Write(html, write); };
    if (frame_ && !frame_->WriteHead(encode)) return false;
    StreamConverter converter(title_, ctx, encode, source_.stream.Size());
    if (!in_frame && !contents.empty() && !encode(contents + std::string(kCrLf))) return false;
    // A source of more than one block is read a block ahead on a thread of
    // its own (reading, decoding and mending line ends), while this thread
    // converts the block before.
    const bool read_ahead = source_.stream.Size() > SourceStream::kBlockBytes;
    std::string block = std::move(source_.first_block);
    std::string next_block;
    std::optional<Expected<bool>> next;
    StageWorker reader;  // after what it reads into, so that it ends first
    bool more = true;
    while (more) {
      auto read_next = [&] { next.emplace(source_.stream.Next(next_block)); };
      if (read_ahead) reader.Start(read_next);
      const bool added = converter.Add(block);
      if (read_ahead) {
        reader.Wait();
      } else if (added) {
        read_next();
      }
      if (!added) return false;
      if (!*next) {
        outcome_ = {StreamedEnd::ReadFailed, TemplateError::Invalid, next->error()};
        return false;
      }
      more = **next;
      block.swap(next_block);
    }
    if (!converter.Finish()) return false;
    if (frame_ && !frame_->WriteTail(encode)) return false;
    return encoder.End(write);
  }

  // How it ended, given the writer's failure when there was one.
  StreamedOutcome Outcome(const Failure* write_failure) const {
    if (outcome_.end != StreamedEnd::Written) return outcome_;
    if (run_.StopRequested) return {StreamedEnd::Stopped, TemplateError::Invalid, {}};
    if (write_failure != nullptr) {
      return {StreamedEnd::WriteFailed, TemplateError::Invalid, *write_failure};
    }
    return outcome_;
  }

 private:
  // The first pass: the source read once more from its start, for the
  // headings alone. False when it was stopped or could not be read.
  bool ScanContents(std::string& contents) {
    Expected<OpenedSource> again = OpenSource(source_.path, source_.legacy_charset);
    if (!again) {
      outcome_ = {StreamedEnd::ReadFailed, TemplateError::Invalid, again.error()};
      return false;
    }
    // The bar shows the conversion, the second pass.
    EventsOnlyObserver events(observer_);
    const EngineContext ctx{convert_settings_, run_, events};
    HeadingScanner scanner(ctx);
    std::string block = std::move(again->first_block);
    for (;;) {
      if (!scanner.Add(block)) return false;
      Expected<bool> next = again->stream.Next(block);
      if (!next) {
        outcome_ = {StreamedEnd::ReadFailed, TemplateError::Invalid, next.error()};
        return false;
      }
      if (!*next) break;
    }
    if (!scanner.Finish()) return false;
    contents = scanner.Contents();
    return true;
  }

  OpenedSource& source_;
  std::string title_;
  Settings convert_settings_;
  RunContext& run_;
  ConversionObserver& observer_;
  std::string declared_charset_;
  std::string styled_template_;  // the template with its stylesheet link; the frame refers to it
  std::optional<TemplateFrame> frame_;
  StreamedOutcome outcome_;
};

}  // namespace

Expected<OpenedSource> OpenSource(std::string_view path, std::string_view legacy_charset) {
  Expected<SourceStream> stream = SourceStream::Open(PathFromUtf8(path), legacy_charset);
  if (!stream) return Unexpected<Failure>{stream.error()};
  OpenedSource source{std::move(*stream), {}, std::string(path), std::string(legacy_charset)};
  Expected<bool> first = source.stream.Next(source.first_block);
  if (!first) return Unexpected<Failure>{first.error()};
  return source;
}

StreamedOutcome ConvertSourceToFile(OpenedSource& source, const std::filesystem::path& target,
                                    std::string_view title, const std::string* template_text,
                                    const Settings& settings, RunContext& run,
                                    ConversionObserver& observer) {
  StreamedDocument document(source, title, template_text, settings, run, observer);
  if (document.TemplateFailed()) return document.Outcome(nullptr);
  Expected<Done> written = WriteFileAtomicallyFrom(
      target, [&](const PieceWriter& write) { return document.Write(write); });
  return document.Outcome(written ? nullptr : &written.error());
}

StreamedOutcome ConvertSourceToWriter(OpenedSource& source, const PieceWriter& write,
                                      std::string_view title, const std::string* template_text,
                                      const Settings& settings, RunContext& run,
                                      ConversionObserver& observer) {
  StreamedDocument document(source, title, template_text, settings, run, observer);
  if (document.TemplateFailed()) return document.Outcome(nullptr);
  bool write_failed = false;
  const bool done = document.Write([&](std::string_view piece) {
    write_failed = !write(piece);
    return !write_failed;
  });
  const Failure failure{Failure::Kind::Unwritable, "", "write error"};
  return document.Outcome(!done && write_failed ? &failure : nullptr);
}

}  // namespace vellicor

/*
 * Settles which charset a file job's page names and is written in, and builds the whole page in
 * memory for one source: ConvertText's complete document, or a template's frame wrapped round the
 * converted body. The helpers feed one another: ChosenTargetCharset gives the setting,
 * TemplateEncoding and TemplateDeclaredCharset turn it into what a template shows, and
 * SetPageCharset stores in the run what follows from the charset the page is written in.
 * ConvertToDocument calls SetPageCharset before ConvertText, because those run values steer how
 * the body is spelled.
 */
#include "jobs/target_document.h"

#include "engine/convert.h"
#include "engine/smart_punctuation.h"

namespace vellicor {

std::string ChosenTargetCharset(const Settings& settings) {
  // For example HTML5 with no charset chosen names kHtml5DefaultCharset; any other case returns
  // the setting as it is, "none" included.
  if (settings.HTML5 && IsNoCharset(settings.Encoding)) return std::string(kHtml5DefaultCharset);
  return settings.Encoding;
}

std::string UndeclaredCharset(const TextEncoding& source_encoding,
                              std::string_view declared_charset) {
  // A page that declares a charset has nothing undeclared, so the result is empty.
  if (!IsNoCharset(declared_charset)) return {};
  const TextEncoding written = TargetEncoding(source_encoding, declared_charset);
  // A page written in UTF-8 or UTF-16 is not reported as undeclared even when it names no charset.
  if (written.charset == kUtf8 || written.charset == kUtf16Le || written.charset == kUtf16Be) {
    return {};
  }
  return written.charset;
}

std::string TemplateEncoding(const Settings& settings, const TextEncoding& source_encoding) {
  const std::string chosen = ChosenTargetCharset(settings);
  // A real chosen charset is shown as it is; with none, the charset the page is really written in
  // is shown instead.
  if (!IsNoCharset(chosen)) return chosen;
  return TargetEncoding(source_encoding, chosen).charset;
}

void SetPageCharset(RunContext& run, const TextEncoding& source_encoding,
                    std::string_view declared_charset, bool declared_in_frame) {
  // Only a page whose frame is made by ConvertText can carry the undeclared charset; for a
  // template page it is always cleared.
  run.UndeclaredCharset =
      declared_in_frame ? UndeclaredCharset(source_encoding, declared_charset) : std::string();
  // When the written charset cannot hold smart punctuation, it is spelled as entities instead.
  run.SmartPunctuationAsEntities =
      !CharsetHoldsSmartPunctuation(TargetEncoding(source_encoding, declared_charset).charset);
}

Expected<TargetDocument, TemplateError> ConvertToDocument(std::string_view title,
                                                          std::string_view text,
                                                          const TextEncoding& source_encoding,
                                                          const std::string* template_text,
                                                          const Settings& settings, RunContext& run,
                                                          ConversionObserver& observer) {
  // ConvertText leaves the frame out whenever Settings.Template is on; here
  // it decides only by whether a template is really applied, so a template
  // that is switched on but missing still gives a complete document.
  Settings convert_settings = settings;
  convert_settings.Template = template_text != nullptr;
  const EngineContext ctx{convert_settings, run, observer};

  if (template_text == nullptr) {
    std::string declared = DocumentCharset(settings, run.DeclareCharset);
    SetPageCharset(run, source_encoding, declared, true);
    // Without a template, the declared charset is the one DocumentCharset gives for the run,
    // returned with the complete document.
    return TargetDocument{ConvertText(title, text, ctx), std::move(declared)};
  }
  const std::string styled = WithStyleSheet(*template_text, settings);
  Expected<TemplateFrame, TemplateError> frame = FillTemplate(
      styled, title, TemplateEncoding(settings, source_encoding), run.DocumentLanguage);
  // A template failure returns before any text is converted and before the run's charset values
  // are set.
  if (!frame) return Unexpected<TemplateError>{frame.error()};
  // The charset is settled first: smart punctuation is spelled for it.
  std::string declared = TemplateDeclaredCharset(*template_text, settings);
  SetPageCharset(run, source_encoding, declared, false);
  // The table of contents goes where the template shows it, otherwise at the
  // top of the body.
  std::string contents;
  const std::string body =
      ConvertText(title, text, ctx, frame->ShowsContents() ? &contents : nullptr);
  // A stopped conversion returns an empty document with no declared charset, which tells the
  // caller nothing is to be written.
  if (run.StopRequested) return TargetDocument{};
  frame->SetContents(std::move(contents));
  return TargetDocument{frame->Wrap(body), std::move(declared)};
}

std::string TemplateDeclaredCharset(std::string_view template_text, const Settings& settings) {
  // Any %ENCODING% anywhere in the template counts, and then the chosen charset, "none" included,
  // is what the page declares.
  const bool declares = template_text.find(kEncodingPlaceholder) != std::string_view::npos;
  return declares ? ChosenTargetCharset(settings) : std::string();
}

}  // namespace vellicor

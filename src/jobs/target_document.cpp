#include "jobs/target_document.h"

#include "engine/convert.h"

namespace vellicor {

std::string ChosenTargetCharset(const Settings& settings) {
  if (settings.HTML5 && IsNoCharset(settings.Encoding)) return std::string(kHtml5DefaultCharset);
  return settings.Encoding;
}

std::string UndeclaredCharset(const TextEncoding& source_encoding,
                              std::string_view declared_charset) {
  if (!IsNoCharset(declared_charset)) return {};
  const TextEncoding written = TargetEncoding(source_encoding, declared_charset);
  if (written.charset == kUtf8 || written.charset == kUtf16Le || written.charset == kUtf16Be) {
    return {};
  }
  return written.charset;
}

std::string TemplateEncoding(const Settings& settings, const TextEncoding& source_encoding) {
  const std::string chosen = ChosenTargetCharset(settings);
  if (!IsNoCharset(chosen)) return chosen;
  return TargetEncoding(source_encoding, chosen).charset;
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
    run.UndeclaredCharset = UndeclaredCharset(source_encoding, declared);
    return TargetDocument{ConvertText(title, text, ctx), std::move(declared)};
  }
  Expected<TemplateFrame, TemplateError> frame = FillTemplate(
      *template_text, title, TemplateEncoding(settings, source_encoding), run.DocumentLanguage);
  if (!frame) return Unexpected<TemplateError>{frame.error()};
  // The table of contents goes where the template shows it, otherwise at the
  // top of the body.
  std::string contents;
  const std::string body =
      ConvertText(title, text, ctx, frame->ShowsContents() ? &contents : nullptr);
  if (run.StopRequested) return TargetDocument{};
  frame->SetContents(std::move(contents));
  // A template names the charset where it shows %ENCODING%; the charset
  // chosen there decides the target's bytes.
  const bool declares = template_text->find(kEncodingPlaceholder) != std::string::npos;
  return TargetDocument{frame->Wrap(body),
                        declares ? ChosenTargetCharset(settings) : std::string()};
}

}  // namespace vellicor

#include "jobs/target_document.h"

#include "engine/convert.h"
#include "text/text_encoding.h"

namespace vellicor {

std::string ChosenTargetCharset(const Settings& settings) {
  if (settings.HTML5 && IsNoCharset(settings.Encoding)) return std::string(kHtml5DefaultCharset);
  return settings.Encoding;
}

std::string TemplateEncoding(const Settings& settings, const TextEncoding& source_encoding) {
  const std::string chosen = ChosenTargetCharset(settings);
  if (!IsNoCharset(chosen)) return chosen;
  return TargetEncoding(source_encoding, chosen).charset;
}

Expected<TargetDocument, TemplateError> ConvertToDocument(std::string_view title,
                                                          std::string_view text,
                                                          const std::string* template_text,
                                                          const Settings& settings, RunContext& run,
                                                          ConversionObserver& observer,
                                                          const TextEncoding& source_encoding) {
  // ConvertText leaves the frame out whenever Settings.Template is on; here
  // it decides only by whether a template is really applied, so a template
  // that is switched on but missing still gives a complete document.
  Settings convert_settings = settings;
  convert_settings.Template = template_text != nullptr;
  const EngineContext ctx{convert_settings, run, observer};

  if (template_text == nullptr) {
    return TargetDocument{ConvertText(title, text, ctx),
                          DocumentCharset(settings, run.DeclareCharset)};
  }
  Expected<TemplateFrame, TemplateError> frame =
      FillTemplate(*template_text, title, TemplateEncoding(settings, source_encoding));
  if (!frame) return Unexpected<TemplateError>{frame.error()};
  const std::string body = ConvertText(title, text, ctx);
  if (run.StopRequested) return TargetDocument{};
  // A template names the charset where it shows %ENCODING%; the charset
  // chosen there decides the target's bytes.
  const bool declares = template_text->find(kEncodingPlaceholder) != std::string::npos;
  return TargetDocument{frame->Wrap(body),
                        declares ? ChosenTargetCharset(settings) : std::string()};
}

}  // namespace vellicor

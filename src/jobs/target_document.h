#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "jobs/title_template.h"
#include "text/expected.h"
#include "text/text_encoding.h"

namespace vellicor {

// What a file job writes for one source: the HTML, and the charset the
// document names (empty when it names none), which decides the bytes the
// target is written in.
struct TargetDocument {
  std::string html;
  std::string declared_charset;
};

// The charset a file job's target names before its source is read:
// `settings.Encoding`, except that an HTML5 page names a real charset: with
// none chosen it says UTF-8 (and is written in it), as the HTML5 frame does.
// "none" otherwise: the target is then written in the source's encoding.
std::string ChosenTargetCharset(const Settings& settings);

// What a template's %ENCODING% becomes for a source in `source_encoding`: the
// chosen charset, or with none chosen the one the page is really written in
// (UTF-8 in HTML5; otherwise the source's own, see TargetEncoding), so that a
// page never names a charset that does not exist.
std::string TemplateEncoding(const Settings& settings, const TextEncoding& source_encoding);

// What RunContext::UndeclaredCharset is for a page of a source in
// `source_encoding` that declares `declared_charset` (empty for none): the
// charset the page is written in when it declares none and that is neither
// UTF-8 nor UTF-16, otherwise empty.
std::string UndeclaredCharset(const TextEncoding& source_encoding,
                              std::string_view declared_charset);

// The charset a page made with `template_text` names: a template names the
// charset where it shows %ENCODING%, and the charset chosen there decides the
// target's bytes; empty for a template without it.
std::string TemplateDeclaredCharset(std::string_view template_text, const Settings& settings);

// Sets the run's values that follow from the charset a page is written in
// (see TargetEncoding): UndeclaredCharset when the page declares none, and
// how smart punctuation is spelled.
void SetPageCharset(RunContext& run, const TextEncoding& source_encoding,
                    std::string_view declared_charset, bool declared_in_frame);

// Converts `text` into the document a file job writes for it. With
// `template_text` (a template as ReadTemplateFile returns it) the converted
// body goes in place of the template's first %MAINTEXT%, %TITLE% and
// %ENCODING% filled; Invalid when the template has no %MAINTEXT%, found
// before anything is converted. Without one, the complete document of
// ConvertText, header and footer included, whatever Settings.Template says.
// The html is empty when the conversion was stopped. `source_encoding` is
// the source's, which the target is written in when no charset is declared.
Expected<TargetDocument, TemplateError> ConvertToDocument(std::string_view title,
                                                          std::string_view text,
                                                          const TextEncoding& source_encoding,
                                                          const std::string* template_text,
                                                          const Settings& settings, RunContext& run,
                                                          ConversionObserver& observer);

}  // namespace vellicor

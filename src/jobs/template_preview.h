#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "jobs/target_document.h"
#include "jobs/title_template.h"
#include "text/expected.h"

namespace vellicor {

// The text the template preview converts (CR LF line ends): a heading, an
// explanation, horizontal rules, paragraphs, a web address and a numbered
// list, so the page shows how each of them comes out.
std::string PreviewSampleText();

// The preview page of `template_text` with the not yet applied choices of
// the Options dialog in `choices` (its Encoding the chosen charset or
// "none"; `declare_charset` whether one is chosen) and the output flavour's
// `tags`. Every %TITLE% becomes "Sample" with titles from file names and
// "Text Sample" otherwise; the first %ENCODING% before %MAINTEXT% becomes the
// charset; every %LANGUAGE% becomes `language` (the interface language's
// tag, as the pages get it); the sample, converted as a Single File body,
// goes in place of the first %MAINTEXT%. The html ends with CR LF; its
// declared_charset is the charset when the template names it. Invalid
// without %MAINTEXT%.
Expected<TargetDocument, TemplateError> BuildPreviewPage(std::string_view template_text,
                                                         const Settings& choices,
                                                         bool declare_charset, const TagSet& tags,
                                                         std::string_view language = {});

}  // namespace vellicor

/*
 * Builds the template preview page: a fixed sample text is converted as a Single File body and
 * placed at the template's first %MAINTEXT%, with the stylesheet, title, language, charset and
 * table of contents filled in. All substitution here works on whole strings with ReplacingEvery
 * and find.
 */
#include "jobs/template_preview.h"

#include "engine/convert.h"
#include "engine/smart_punctuation.h"
#include "text/replace_every.h"
#include "text/text_encoding.h"

namespace vellicor {

std::string PreviewSampleText() {
  // The rule string outlives the loop below, so the c_str pointers held in lines stay valid while
  // they are read.
  const std::string rule(31, '-');
  const char* const lines[] = {
      "Text Sample",
      "",
      "This text is used for testing the selected template. In generated HTML files it will be "
      "replaced with text from matching source file.",
      "",
      rule.c_str(),
      "Vellicor turns plain text into HTML: paragraphs, line breaks, lists,",
      "horizontal rules and hyperlinks are found in the text itself.",
      "The template decides everything around the converted text: the page title,",
      "",
      "the character set, the style sheet and any header or footer you add.",
      "",
      "Links such as the one below are detected and made clickable:",
      "https://www.example.com/",
      "",
      rule.c_str(),
      "Three steps to a page:",
      "1. Write or paste your text.",
      "2. Choose a template in the Options.",
      "3. Press Start Conversion.",
      "",
  };
  std::string text;
  for (const char* line : lines) {
    text += line;
    // Every line, the final empty one included, gets CR LF, so the text ends with a blank line.
    text += "\r\n";
  }
  return text;
}

Expected<TargetDocument, TemplateError> BuildPreviewPage(std::string_view template_text,
                                                         const Settings& choices,
                                                         bool declare_charset, const TagSet& tags,
                                                         std::string_view language) {
  const std::string_view title = choices.TitleName ? "Sample" : "Text Sample";
  // The stylesheet link goes in first; the %TITLE% and %LANGUAGE% passes then run over the text,
  // the link included.
  const std::string titled = ReplacingEvery(
      ReplacingEvery(WithStyleSheet(template_text, choices), kTitlePlaceholder, title),
      kLanguagePlaceholder, language);
  // Head and tail are split at the first %MAINTEXT% of the already filled text; without one the
  // preview is Invalid.
  const std::size_t main_text = titled.find(kMainTextPlaceholder);
  if (main_text == std::string::npos) return Unexpected<TemplateError>{TemplateError::Invalid};

  std::string head = titled.substr(0, main_text);
  const std::string_view tail =
      std::string_view(titled).substr(main_text + kMainTextPlaceholder.size());
  // Only the head's first %ENCODING% names the charset; later ones stay.
  // With none chosen it names UTF-8, in which the page is then written.
  const std::size_t encoding_at = head.find(kEncodingPlaceholder);
  if (encoding_at != std::string::npos) {
    head.replace(encoding_at, kEncodingPlaceholder.size(),
                 declare_charset ? choices.Encoding : std::string(kUtf8));
  }

  RunContext run;
  run.ConversionMode = ConversionMode::SingleFile;
  run.DeclareCharset = declare_charset;
  run.Tags = tags;
  // Only a charset the head actually declares decides; in every other case UTF-8 is checked. With
  // declare_charset true but no %ENCODING% before %MAINTEXT%, the result is judged against UTF-8.
  run.SmartPunctuationAsEntities = !CharsetHoldsSmartPunctuation(
      declare_charset && encoding_at != std::string::npos ? choices.Encoding : std::string(kUtf8));
  ConversionObserver quiet;
  // The table of contents goes where the template shows it, otherwise at the
  // top of the body.
  std::string contents;
  const bool shows_contents = titled.find(kContentsPlaceholder) != std::string::npos;
  const std::string body = ConvertText("Sample", PreviewSampleText(), {choices, run, quiet},
                                       shows_contents ? &contents : nullptr);
  // Only head and tail are searched, so a %CONTENTS% produced inside the converted body stays as
  // it is.
  head = ReplacingEvery(head, kContentsPlaceholder, contents);
  const std::string filled_tail = ReplacingEvery(tail, kContentsPlaceholder, contents);

  TargetDocument page;
  page.html.reserve(head.size() + body.size() + filled_tail.size() + 2);
  page.html += head;
  page.html += body;
  page.html += filled_tail;
  // The size check keeps compare from starting before the string; a page ending in "</html>" gets
  // CR LF, and one ending in CR LF gets no second one.
  if (page.html.size() < 2 || page.html.compare(page.html.size() - 2, 2, "\r\n") != 0) {
    page.html += "\r\n";
  }
  // A charset is recorded only when it was chosen and the head had an %ENCODING% to hold it.
  if (encoding_at != std::string::npos && declare_charset) page.declared_charset = choices.Encoding;
  return page;
}

}  // namespace vellicor

// Template filling: "\n@@\n" separates the template from the title, a second
// one the title from the encoding name. Filling always ends in time linear in
// the template; when neither value holds a "%", the result is exactly what
// replacing the first placeholder again and again gives.

#include "fuzz_check.h"
#include "jobs/title_template.h"

using namespace vellicor;

namespace {

// Replace the first occurrence while there is one; a step limit stands in for
// "for ever".
std::string ReplaceFirstRepeatedly(std::string text, std::string_view needle,
                                   std::string_view value, bool& ended) {
  for (int steps = 0; steps < 100000; ++steps) {
    const std::size_t at = text.find(needle);
    if (at == std::string::npos) return text;
    text.replace(at, needle.size(), value);
  }
  ended = false;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view template_text = fuzz::TakeUntil(input, "\n@@\n");
  const std::string_view title = fuzz::TakeUntil(input, "\n@@\n");
  const std::string_view encoding = input;

  const std::string filled = ApplyTemplatePlaceholders(template_text, title, encoding);
  (void)FillTemplate(template_text, title, encoding);

  if (title.find('%') != std::string_view::npos || encoding.find('%') != std::string_view::npos ||
      template_text.size() > 4096) {
    return 0;
  }
  bool ended = true;
  const std::string reference = ReplaceFirstRepeatedly(
      ReplaceFirstRepeatedly(std::string(template_text), kTitlePlaceholder, title, ended),
      kEncodingPlaceholder, encoding, ended);
  if (ended) fuzz::Check(filled == reference, "placeholders filled as the loop fills them");
  return 0;
}

// Template filling: "\n@@\n" separates the template from the title, a second
// one the title from the encoding name, a third (when there is one) that
// from the language; the table of contents is a fixed value that holds
// placeholders itself. Filling always ends in time linear in the template and
// its output; the page is what replacing each placeholder of the template by
// a marker byte, one kind after the other, and then each marker by its value
// gives: a value is never searched again.

#include "fuzz_check.h"
#include "jobs/title_template.h"

using namespace vellicor;

namespace {

constexpr char kTitleMark = '\x01';
constexpr char kEncodingMark = '\x02';
constexpr char kMainTextMark = '\x03';
constexpr char kLanguageMark = '\x04';
constexpr char kContentsMark = '\x05';
constexpr std::string_view kContents = "<ul>%MAINTEXT%%CONTENTS%%TITLE%</ul>";

// Replaces every `needle` by `mark`, the first one again and again; a mark
// forms no placeholder with the text around it, so this ends.
std::string MarkEvery(std::string text, std::string_view needle, char mark) {
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle)) {
    text.replace(at, needle.size(), 1, mark);
  }
  return text;
}

struct Values {
  std::string_view title;
  std::string_view encoding;
  std::string_view language;
};

std::string Unmark(std::string_view marked, const Values& values) {
  std::string text;
  for (char c : marked) {
    if (c == kTitleMark) {
      text += values.title;
    } else if (c == kEncodingMark) {
      text += values.encoding;
    } else if (c == kLanguageMark) {
      text += values.language;
    } else if (c == kContentsMark) {
      text += kContents;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view template_text = fuzz::TakeUntil(input, "\n@@\n");
  const std::string_view title = fuzz::TakeUntil(input, "\n@@\n");
  std::string_view encoding = input;
  std::string_view language;
  if (const std::size_t at = input.find("\n@@\n"); at != std::string_view::npos) {
    encoding = input.substr(0, at);
    language = input.substr(at + 4);
  }
  const Values values{title, encoding, language};

  const std::string filled =
      ApplyTemplatePlaceholders(template_text, title, encoding, language, kContents);
  auto frame = FillTemplate(template_text, title, encoding, language);
  if (frame) frame->SetContents(std::string(kContents));

  if (template_text.find_first_of("\x01\x02\x03\x04\x05") != std::string_view::npos ||
      template_text.size() > 4096) {
    return 0;
  }
  const std::string marked = MarkEvery(
      MarkEvery(MarkEvery(MarkEvery(std::string(template_text), kTitlePlaceholder, kTitleMark),
                          kEncodingPlaceholder, kEncodingMark),
                kLanguagePlaceholder, kLanguageMark),
      kContentsPlaceholder, kContentsMark);
  fuzz::Check(filled == Unmark(marked, values), "every placeholder filled once");
  const std::size_t main_text = marked.find(kMainTextPlaceholder);
  fuzz::Check(frame.has_value() == (main_text != std::string::npos), "valid with a main text");
  if (frame) {
    const std::string page = frame->Wrap(std::string_view(&kMainTextMark, 1));
    const std::string expected =
        Unmark(std::string_view(marked).substr(0, main_text), values) + kMainTextMark +
        Unmark(std::string_view(marked).substr(main_text + kMainTextPlaceholder.size()), values);
    fuzz::Check(page == expected, "split at the first main text, values never searched");
  }
  return 0;
}

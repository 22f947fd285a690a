// The conversion engine with settings taken from the input: the part before
// the first "\n@@\n" is a settings file, the first byte after it picks the
// mode and the text format, the rest is the text. Whatever the settings, a
// valid UTF-8 text gives valid UTF-8 HTML (or a reported growth error), and
// under the default settings every letter of the text reaches the HTML.

#include "engine/convert.h"
#include "engine/symbols.h"
#include "engine/table.h"
#include "fuzz_check.h"
#include "settings/settings_file.h"
#include "text/line_ends.h"
#include "text/text_encoding.h"

using namespace vellicor;

namespace {

bool HoldsRuleRun(std::string_view text) {
  for (std::string_view run : {"*****", "-----", "=====", "_____"}) {
    if (text.find(run) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view settings_text = fuzz::TakeUntil(input, "\n@@\n");
  const unsigned choice = fuzz::TakeByte(input);

  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{"/nonexistent/", "/nonexistent/", 1, '/'});
  settings.Template = false;
  settings.TemplateFile.clear();
  const bool default_settings = settings_text.empty();
  LoadSettingsText(settings_text, settings);
  settings.Format = static_cast<int>(choice % 3);
  // The top bit: headings and a table of contents, which keep every letter.
  if ((choice >> 7) & 1) settings.Headings = settings.Contents = true;

  RunContext run;
  SetOutputFlavour(settings, run, (choice >> 2) & 1);
  ConversionObserver observer;
  const EngineContext ctx{settings, run, observer};

  // The text as the file reader leaves it: UTF-8 with CR LF line ends.
  std::string text = DecodeText(std::string(input), "none").text;
  ToSourceLines(text);

  try {
    switch ((choice >> 3) % 3) {
      case 0:
        run.ConversionMode = ConversionMode::SingleFile;
        break;
      case 1:
        run.ConversionMode = ConversionMode::TextBlock;
        run.TransformToCombo = static_cast<int>((choice >> 5) % 4);
        run.AutodetectCombo = static_cast<int>((choice >> 5) % 4);
        break;
      default: {
        run.ConversionMode = ConversionMode::TableToHtml;
        run.SeparatorCombo = static_cast<int>((choice >> 5) % 3);
        std::vector<std::string> rows;
        std::string_view rest = text;
        while (!rest.empty()) {
          const std::size_t end = rest.find("\r\n");
          rows.emplace_back(rest.substr(0, end));
          rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        }
        const std::string table = ConvertTable(rows, ctx);
        fuzz::Check(IsValidUtf8(table), "table HTML is valid UTF-8");
        return 0;
      }
    }
    const std::string html = ConvertText("", text, ctx);
    fuzz::Check(IsValidUtf8(html), "HTML is valid UTF-8");
    // A rule of five "*", "-", "=" or "_" takes the rest of its line with it,
    // letters included; every other letter reaches the HTML.
    if (default_settings && !HoldsRuleRun(text)) {
      fuzz::Check(fuzz::LettersSurvive(text, html), "letters survive");
    }
  } catch (const ReplacementGrowthError&) {
    // Replacements feeding on each other: reported to the user, not a fault.
  }
  return 0;
}

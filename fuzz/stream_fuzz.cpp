// The streamed conversion against the whole-text one. The part of the input
// before the first "\n@@\n" is a settings file; the next byte picks the text
// format, the paragraph detection, the flavour and the tab; the byte after
// it the size of the chunks and of the pieces the text is handed over in;
// the rest is the text. Wherever the chunks and pieces end, the streamed
// HTML is the whole text's, byte for byte.

#include <string>

#include "engine/convert.h"
#include "engine/stream_convert.h"
#include "engine/symbols.h"
#include "fuzz_check.h"
#include "settings/settings_file.h"
#include "text/line_ends.h"
#include "text/text_encoding.h"

using namespace vellicor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view settings_text = fuzz::TakeUntil(input, "\n@@\n");
  const unsigned choice = fuzz::TakeByte(input);
  const unsigned sizes = fuzz::TakeByte(input);

  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{"/nonexistent/", "/nonexistent/", 1, '/'});
  LoadSettingsText(settings_text, settings);
  settings.Template = false;
  settings.TemplateFile.clear();
  // The streamed page gets its table of contents put in front by its caller.
  settings.Contents = false;
  settings.Format = static_cast<int>(choice % 3);
  settings.Detect = static_cast<int>((choice >> 2) % 3);

  RunContext run;
  SetOutputFlavour(settings, run, (choice >> 4) & 3);
  run.ConversionMode = (choice >> 6) & 1 ? ConversionMode::TextBlock : ConversionMode::SingleFile;
  run.TransformToCombo = static_cast<int>((choice >> 7) & 1);
  ConversionObserver observer;
  const EngineContext ctx{settings, run, observer};

  // The text as the file reader leaves it: UTF-8 with CR LF line ends.
  std::string text = DecodeText(std::string(input), "none").text;
  ToSourceLines(text);

  const std::size_t chunk = 1 + sizes % 64;
  const std::size_t piece = 1 + (sizes >> 6) * 23;
  try {
    const std::string whole = ConvertText("T", text, ctx);
    std::string streamed;
    StreamConverter converter(
        "T", ctx,
        [&streamed](std::string_view html) {
          streamed += html;
          return true;
        },
        text.size(), chunk);
    for (std::string_view rest = text; !rest.empty();) {
      const std::string_view next = rest.substr(0, piece);
      fuzz::Check(converter.Add(next), "a streamed piece is taken");
      rest.remove_prefix(next.size());
    }
    fuzz::Check(converter.Finish(), "the streamed text ends");
    fuzz::Check(streamed == whole, "the streamed HTML is the whole text's");
  } catch (const ReplacementGrowthError&) {
    // Replacements feeding on each other: reported to the user, not a fault.
  }
  return 0;
}

// The settings file: whatever a file holds, loading it, saving the settings
// and loading the saved text gives the same settings, and saving those gives
// the same text again.

#include "fuzz_check.h"
#include "settings/settings_file.h"

using namespace vellicor;

namespace {

Settings Defaults() {
  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{"/nonexistent/", "/nonexistent/", 1, '/'});
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Settings first = Defaults();
  LoadSettingsText(fuzz::AsText(data, size), first);
  const std::string saved = SettingsFileText(first, first.Mode);

  Settings second = Defaults();
  LoadSettingsText(saved, second);
  fuzz::Check(second.Replacements == first.Replacements, "replacements come back");
  fuzz::Check(second.Language == first.Language && second.Encoding == first.Encoding &&
                  second.FontName == first.FontName && second.TemplateFile == first.TemplateFile,
              "texts come back");
  fuzz::Check(SettingsFileText(second, second.Mode) == saved, "saving again writes the same text");
  return 0;
}

#include "engine/settings.h"

namespace vellicor {

std::vector<std::string> DefaultReplacements() {
  // The ampersand comes first and inactive: once a user turns it on, its place
  // ahead of the others keeps it from rewriting the entities they insert.
  return {"38,&amp;,0", "60,&lt;,1", "62,&gt;,1", "34,&quot;,1", "169,&copy;,1", "174,&reg;,1"};
}

void SetDefaultSettings(Settings& settings, const SystemDefaults& system) {
  settings = Settings{};
  settings.InDirectory = system.documents_folder;
  settings.OutDirectory = system.documents_folder;
  settings.TemplateFile =
      system.program_directory + "Templates" + system.separator + "default.html";
  settings.Replacements = DefaultReplacements();
  settings.FontCharset = system.font_charset;
}

}  // namespace vellicor

/*
 * Builds the tag words of each output flavour and keeps the flavour switches in the settings and
 * the run's TagSet in agreement.
 */
#include "engine/run_context.h"

namespace vellicor {

TagSet TagSetForFlavour(int flavour) {
  if (flavour == kXhtmlFlavour) {
    return {"ol",     "li",   "ul",     "pre", "p", "<br />", "<hr />",
            "a href", "</a>", "target", "",    "",  false};
  }
  if (flavour == kHtml5Flavour) {
    return {"ol",
            "li",
            "ul",
            "pre",
            "p",
            "<br>",
            "<hr>",
            "a href",
            "</a>",
            "target",
            R"( rel="noopener")",
            "http://",
            true};
  }
  // Any other flavour number gets the uppercase HTML 4.0 words, including "H" and "ID", where the
  // other flavours keep the defaults "h" and "id".
  return {"OL",   "LI",     "UL", "PRE", "P",   "<BR>", "<HR>", "A HREF",
          "</A>", "TARGET", "",   "",    false, "H",    "ID"};
}

int FlavourOfSettings(const Settings& settings) {
  // HTML5 wins when both switches are on.
  if (settings.HTML5) return kHtml5Flavour;
  return settings.XHTML ? kXhtmlFlavour : kHtml4Flavour;
}

void SetOutputFlavour(Settings& settings, RunContext& run, int index) {
  if (index != kHtml4Flavour && index != kXhtmlFlavour && index != kHtml5Flavour) return;
  run.Tags = TagSetForFlavour(index);
  settings.XHTML = index == kXhtmlFlavour;
  settings.HTML5 = index == kHtml5Flavour;
}

}  // namespace vellicor

#include "engine/run_context.h"

namespace vellicor {

TagSet TagSetForFlavour(int flavour) {
  if (flavour == 1) {
    return {"ol", "li", "ul", "pre", "p", "<br />", "<hr />", "a href", "</a>", "target"};
  }
  return {"OL", "LI", "UL", "PRE", "P", "<BR>", "<HR>", "A HREF", "</A>", "TARGET"};
}

void SetOutputFlavour(Settings& settings, RunContext& run, int index) {
  if (index != 0 && index != 1) return;
  run.Tags = TagSetForFlavour(index);
  settings.XHTML = index == 1;
}

}  // namespace vellicor

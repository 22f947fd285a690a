#include "engine/long_line_cuts.h"

#include <algorithm>

#include "engine/links.h"
#include "text/ascii.h"

namespace vellicor {

std::size_t LongLineCuts::Latest(std::string_view line) {
  std::size_t at = scanned_;
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c == ' ') {
      if (smart_punctuation_) {
        // The byte after the blank decides: looked at again once it is there.
        if (at + 1 == line.size()) break;
        if (IsAsciiAlnum(line[at + 1]) && (at == 0 || line[at - 1] != '-')) latest_ = at + 1;
      } else {
        latest_ = at + 1;
      }
      address_open_ = false;
      checked_ = at + 1;
    } else if (c == '\t' && at_tabs_) {
      // Whether an address began since the last blank is looked at only as
      // far as a TAB, where it matters; no prefix holds a TAB, so the rest
      // of the line from each place tells.
      for (; checked_ < at && !address_open_; ++checked_) {
        address_open_ = BeginsAddress(line.substr(checked_));
      }
      checked_ = std::max(checked_, at);
      if (!address_open_ && at > 0 && line[at - 1] != '\r') latest_ = at;
    }
  }
  scanned_ = at;
  return latest_;
}

void LongLineCuts::CutAt(std::size_t cut) {
  // Whatever opened an address after the cut still counts: it lies in the
  // line that remains.
  scanned_ = scanned_ > cut ? scanned_ - cut : 0;
  checked_ = checked_ > cut ? checked_ - cut : 0;
  latest_ = 0;
}

void LongLineCuts::Restart() {
  scanned_ = 0;
  checked_ = 0;
  latest_ = 0;
  address_open_ = false;
}

}  // namespace vellicor

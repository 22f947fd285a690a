#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// Replaces everything from a run of five "*", "-", "=" or "_" to the end of its
// line by the rule element.
std::string ConvertRules(std::string_view text, const TagSet& tags);

// Turns every TAB into five non-breaking spaces.
std::string ConvertTabs(std::string_view text);

// ConvertTabs appending to `out`, for a caller that copies the text anyway.
void AppendTabsConverted(std::string& out, std::string_view text);

}  // namespace vellicor

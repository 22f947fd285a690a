#pragma once

#include <string>
#include <string_view>

#include "engine/progress.h"
#include "engine/run_context.h"

namespace vellicor {

// Replaces everything from a run of five "*", "-", "=" or "_" to the end of its
// line by the rule element. Both stages stop early, with a partial result,
// when `check` says the conversion is being stopped.
std::string ConvertRules(std::string_view text, const TagSet& tags, CheckPoint check = {});

// True when `text` holds a run that ConvertRules turns into a rule.
bool HoldsRuleRun(std::string_view text);

// Turns every TAB into five non-breaking spaces.
std::string ConvertTabs(std::string_view text, CheckPoint check = {});

// ConvertTabs appending to `out`, for a caller that copies the text anyway;
// true when `check` stopped it.
bool AppendTabsConverted(std::string& out, std::string_view text, CheckPoint& check);

}  // namespace vellicor

#include "engine/rules_tabs.h"

namespace vellicor {

std::string ConvertRules(std::string_view text, const TagSet&) { return std::string(text); }
std::string ConvertTabs(std::string_view text) { return std::string(text); }

}  // namespace vellicor

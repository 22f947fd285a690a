#include "engine/links.h"

namespace vellicor {

std::string DetectLinks(std::string_view text, const TagSet&, bool) { return std::string(text); }
bool IsMailAddress(std::string_view) { return false; }

}  // namespace vellicor

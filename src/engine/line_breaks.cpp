#include "engine/line_breaks.h"

namespace vellicor {

std::string FormatLineBreaks(std::string_view text, const EngineContext&) { return std::string(text); }
std::string FormatLineBreakBlock(std::string_view s, const EngineContext&) { return std::string(s); }
std::string FormatPreformatted(std::string_view text, const TagSet&) { return std::string(text); }

}  // namespace vellicor

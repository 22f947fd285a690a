#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// Every stretch between list blocks becomes one paragraph whose line ends are
// line breaks. Reports progress and honours Cancel like the paragraph stage.
std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx);
std::string FormatLineBreakBlock(std::string_view stretch, const EngineContext& ctx);

// The whole text inside one preformatted element.
std::string FormatPreformatted(std::string_view text, const TagSet& tags);

}  // namespace vellicor

#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// Every stretch between list blocks becomes one paragraph whose line ends are
// line breaks. Reports progress and honours Cancel like the paragraph stage.
// A list opening word with no closing word after it starts no block: the rest
// of the text is one more stretch.
std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx);

// One paragraph: every CR LF followed by more text becomes a line-break
// element and CR LF; a final CR LF is dropped. Progress every tenth line, with
// the length of its own output; on Cancel it raises StopRequested and returns
// what it has.
std::string FormatLineBreakBlock(std::string_view stretch, const EngineContext& ctx);

// The whole text inside one preformatted element: PreformattedOpening, the
// text, PreformattedClosing.
std::string FormatPreformatted(std::string_view text, const TagSet& tags);
std::string PreformattedOpening(const TagSet& tags);
std::string PreformattedClosing(const TagSet& tags);

}  // namespace vellicor

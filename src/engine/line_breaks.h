#pragma once

#include <string>
#include <string_view>

#include "engine/chunk_edges.h"
#include "engine/progress.h"
#include "engine/run_context.h"

namespace vellicor {

// Every stretch between list blocks becomes one paragraph whose line ends are
// line breaks. A list opening word with no closing word after it starts no
// block: the rest of the text is one more stretch. Like the other stages,
// both stages here stop early, with a partial result, when `check` says the
// conversion is being stopped.
std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx,
                             CheckPoint check = {});

// The same for one chunk of a streamed text (see ChunkEdges).
std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx, CheckPoint check,
                             const ChunkEdges& edges);

// One paragraph: every CR LF followed by more text becomes a line-break
// element and CR LF; a final CR LF is dropped.
std::string FormatLineBreakBlock(std::string_view stretch, const EngineContext& ctx);

// The whole text inside one preformatted element: PreformattedOpening, the
// text, PreformattedClosing.
std::string FormatPreformatted(std::string_view text, const TagSet& tags, CheckPoint check = {});
std::string PreformattedOpening(const TagSet& tags);
// The text inside the preformatted element, appended to `out`: as it is,
// except that where rules leave blocks (HTML5) each rule element stands
// between the end of one preformatted element and the start of the next.
// Looks at one rule at a time, so a text cut after any line end gives the
// same result piece by piece. True when `check` stopped it.
bool AppendPreformattedText(std::string& out, std::string_view text, const TagSet& tags,
                            CheckPoint& check);
std::string PreformattedClosing(const TagSet& tags);

}  // namespace vellicor

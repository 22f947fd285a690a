#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// Cuts the text at list blocks and rule elements and formats every stretch in
// between as paragraphs. Reports progress and honours the progress window's
// Cancel (which raises StopRequested).
std::string FormatParagraphs(std::string_view text, const EngineContext& ctx);
std::string FormatParagraphBlock(std::string_view stretch, const EngineContext& ctx);
std::string BreakLinesInParagraph(std::string_view paragraph, const EngineContext& ctx);

}  // namespace vellicor

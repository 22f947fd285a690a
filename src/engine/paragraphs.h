#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// Cuts the text at list blocks and rule elements and formats every stretch in
// between as paragraphs. Reports progress and honours the progress window's
// Cancel (which raises StopRequested).
// A list opening word with no closing word after it starts no block: the
// rest of the text is ordinary text, cut at rules only.
std::string FormatParagraphs(std::string_view text, const EngineContext& ctx);

// Wraps the paragraphs of one stretch in paragraph elements, found by every
// line, by empty rows or by TABs (Settings.Detect; the "Autodetect by" choice
// in Text Block mode). Reports progress every tenth paragraph with the length
// of its own output; on Cancel it raises StopRequested and returns what it has.
std::string FormatParagraphBlock(std::string_view stretch, const EngineContext& ctx);

// True when the paragraph stage finds paragraphs by every line or by empty
// rows (so a paragraph never runs past an empty row), false for TABs.
bool ParagraphsEndAtLineEnds(const EngineContext& ctx);

// With "Smart" formatting on, every line end inside the paragraph becomes a
// line-break element followed by CR LF; otherwise the paragraph is returned
// as it is.
std::string BreakLinesInParagraph(std::string_view paragraph, const EngineContext& ctx);

}  // namespace vellicor

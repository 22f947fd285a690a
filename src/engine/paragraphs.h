#pragma once

#include <string>
#include <string_view>

#include "engine/chunk_edges.h"
#include "engine/progress.h"
#include "engine/run_context.h"

namespace vellicor {

// Cuts the text at list blocks and rule elements and formats every stretch in
// between as paragraphs. Stops early, with a partial result, when `check`
// says the conversion is being stopped (a Cancel of the progress window
// raises StopRequested there).
// A list opening word with no closing word after it starts no block: the
// rest of the text is ordinary text, cut at rules only.
std::string FormatParagraphs(std::string_view text, const EngineContext& ctx,
                             CheckPoint check = {});

// The same for one chunk of a streamed text (see ChunkEdges); sets
// edges.refused, with the result to be thrown away, when the chunk cannot
// end inside its last paragraph.
std::string FormatParagraphs(std::string_view text, const EngineContext& ctx, CheckPoint check,
                             ChunkEdges& edges);

// Wraps the paragraphs of one stretch in paragraph elements, found by every
// line, by empty rows or by TABs (Settings.Detect; the "Autodetect by" choice
// in Text Block mode).
std::string FormatParagraphBlock(std::string_view stretch, const EngineContext& ctx);

// How the paragraph stage finds paragraphs: by empty rows, or by TABs (the
// third way is every line).
bool ParagraphsSplitAtEmptyRows(const EngineContext& ctx);
bool ParagraphsSplitAtTabs(const EngineContext& ctx);

// With "Smart" formatting on, every line end inside the paragraph becomes a
// line-break element followed by CR LF; otherwise the paragraph is returned
// as it is.
std::string BreakLinesInParagraph(std::string_view paragraph, const EngineContext& ctx);

}  // namespace vellicor

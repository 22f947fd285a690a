#include "engine/paragraphs.h"

namespace vellicor {

std::string FormatParagraphs(std::string_view text, const EngineContext&) { return std::string(text); }
std::string FormatParagraphBlock(std::string_view s, const EngineContext&) { return std::string(s); }
std::string BreakLinesInParagraph(std::string_view p, const EngineContext&) { return std::string(p); }

}  // namespace vellicor

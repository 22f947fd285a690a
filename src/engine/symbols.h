#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// Replaces every occurrence of each active entry's symbol by its replacement,
// entry after entry in list order; an entry never sees the text it inserted
// itself, while later entries do. Entries whose code is 0, not a plain
// decimal number, or names no character are skipped.
std::string ReplaceSymbols(std::string_view text, const std::vector<std::string>& replacements);

// True when an active entry replaces CR or LF, which changes where lines end.
bool ReplacesLineEndCharacter(const std::vector<std::string>& replacements);

}  // namespace vellicor

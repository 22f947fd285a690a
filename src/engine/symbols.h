#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/progress.h"

namespace vellicor {

// Thrown by ReplaceSymbols when the entries, feeding on each other's
// replacements, would grow the text beyond reason (see ReplaceSymbols). The
// file jobs and the converter report it as that text's failure.
class ReplacementGrowthError : public std::length_error {
 public:
  explicit ReplacementGrowthError(std::size_t limit);
};

// Replaces every occurrence of each active entry's symbol by its replacement,
// entry after entry in list order; an entry never sees the text it inserted
// itself, while later entries do. Entries whose code is 0, not a plain
// decimal number, or names no character are skipped. Stops early, with a
// partial result, when `check` says the conversion is being stopped.
//
// The text may grow at most as far as replacing every one of its characters
// by the longest replacement once would take it, plus a megabyte: a list
// whose entries replace each other's output (each doubling the text, say)
// would otherwise turn a few bytes into gigabytes. Beyond that bound, which
// is checked before each entry builds its text, ReplacementGrowthError is
// thrown.
std::string ReplaceSymbols(std::string_view text, const std::vector<std::string>& replacements,
                           CheckPoint check = {});

// True when an active entry replaces CR or LF, which changes where lines end.
bool ReplacesLineEndCharacter(const std::vector<std::string>& replacements);

// True when an active entry replaces `character` (the UTF-8 bytes of one
// character).
bool ReplacesCharacter(const std::vector<std::string>& replacements, std::string_view character);

// True when an active entry replaces "<" by a text without one: whatever
// tags the text then holds, the entries wrote them whole.
bool ReplacementsKeepTagsOut(const std::vector<std::string>& replacements);

// The first byte of every active entry's symbol, each once: a text without
// any of them goes through ReplaceSymbols unchanged.
std::string SymbolFirstBytes(const std::vector<std::string>& replacements);

// True when no active entry can make, hide or lengthen an address where the
// text had none: no replacement holds "@", ":" or ".", or begins or ends
// with a letter, a digit or "/" (so no address prefix reaches into one), and
// none replaces a TAB. The default list qualifies.
bool ReplacementsLeaveAddressesAlone(const std::vector<std::string>& replacements);

}  // namespace vellicor

#include "engine/symbols.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/forward_finder.h"
#include "text/ascii.h"
#include "text/code_page.h"
#include "text/replace_every.h"

namespace vellicor {
namespace {

// Unicode ends at U+10FFFF; anything larger names no character.
constexpr std::uint32_t kLargestCode = 0x10FFFF;

// One replacement entry taken apart at its first and second comma.
struct EntryFields {
  std::string_view code;
  std::string_view replacement;
  std::string_view mark;
};

EntryFields SplitEntry(std::string_view entry) {
  EntryFields fields;
  const std::size_t first = entry.find(',');
  fields.code = entry.substr(0, first);
  if (first == std::string_view::npos) return fields;
  const std::string_view rest = entry.substr(first + 1);
  const std::size_t second = rest.find(',');
  fields.replacement = rest.substr(0, second);
  if (second != std::string_view::npos) fields.mark = rest.substr(second + 1);
  return fields;
}

// The value of a field made only of decimal digits, or nothing when it holds
// anything else or exceeds the largest code point (checked digit by digit, so
// a hand-edited field of any length cannot overflow).
std::optional<std::uint32_t> ParseCode(std::string_view field) {
  if (field.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    if (value > kLargestCode) return std::nullopt;
  }
  return value;
}

// The symbol an active entry replaces; empty when the entry is inactive or
// its code names no character (0, surrogates), so that it is skipped.
std::string SymbolOfEntry(const EntryFields& fields) {
  if (fields.replacement.empty() || fields.mark.empty() || fields.mark.front() != '1') return {};
  const std::optional<std::uint32_t> code = ParseCode(fields.code);
  if (!code) return {};
  return CharacterOfCode(*code);
}

// An entry that applies: its symbol (the UTF-8 bytes of one character) and
// its replacement.
struct ActiveEntry {
  std::string symbol;
  std::string_view replacement;
};

std::vector<ActiveEntry> ActiveEntries(const std::vector<std::string>& replacements) {
  std::vector<ActiveEntry> active;
  for (const std::string& entry : replacements) {
    const EntryFields fields = SplitEntry(entry);
    std::string symbol = SymbolOfEntry(fields);
    if (!symbol.empty()) active.push_back({std::move(symbol), fields.replacement});
  }
  return active;
}

// The entries run one after another, each on what the earlier ones left. One
// pass over the text that replaces every symbol where it stands gives the
// same text whenever no replacement holds a byte of a later entry's symbol:
// then no later entry can find anything an earlier one inserted, and the
// symbols themselves (whole UTF-8 characters, a prefix-free code) never
// overlap in any text. The default list qualifies.
bool CanReplaceInOnePass(const std::vector<ActiveEntry>& active) {
  for (std::size_t j = 0; j < active.size(); ++j) {
    for (std::size_t k = j + 1; k < active.size(); ++k) {
      if (active[j].replacement.find_first_of(active[k].symbol) != std::string_view::npos) {
        return false;
      }
    }
  }
  return true;
}

// The entry whose symbol starts at `at`, the first in list order, or null.
const ActiveEntry* EntryAt(std::string_view text, std::size_t at,
                           const std::vector<ActiveEntry>& active) {
  for (const ActiveEntry& entry : active) {
    if (text.compare(at, entry.symbol.size(), entry.symbol) == 0) return &entry;
  }
  return nullptr;
}

// The one-pass form for entries whose symbols begin with a few different
// bytes (the default list: four): each such byte is found by memchr, which
// skips the long stretches without any, remembering where it comes next, so
// every byte of the text is read once per first byte.
std::string ReplaceFewFirstBytes(std::string_view text, const std::vector<ActiveEntry>& active,
                                 std::string_view first_bytes, CheckPoint& check) {
  std::vector<ForwardFinder> finders;
  finders.reserve(first_bytes.size());
  for (std::size_t k = 0; k < first_bytes.size(); ++k) {
    finders.emplace_back(text, first_bytes.substr(k, 1));
    finders.back().Watch(check);
  }
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t copied = 0;
  for (std::size_t from = 0;;) {
    std::size_t at = std::string_view::npos;
    for (ForwardFinder& finder : finders) at = std::min(at, finder.Next(from));
    if (at == std::string_view::npos) break;
    const ActiveEntry* entry = EntryAt(text, at, active);
    if (entry == nullptr) {
      from = at + 1;
      continue;
    }
    if (check.Append(out, text.substr(copied, at - copied))) return out;
    out += entry->replacement;
    copied = from = at + entry->symbol.size();
  }
  check.Append(out, text.substr(copied));
  return out;
}

// The one-pass form: at each position the first entry whose symbol starts
// there wins (a later entry with the same symbol would find nothing left).
std::string ReplaceInOnePass(std::string_view text, const std::vector<ActiveEntry>& active,
                             CheckPoint& check) {
  constexpr std::size_t kFewFirstBytes = 4;
  bool first_byte[256] = {};
  std::string first_bytes;
  for (const ActiveEntry& entry : active) {
    bool& seen = first_byte[static_cast<unsigned char>(entry.symbol[0])];
    if (!seen) first_bytes += entry.symbol[0];
    seen = true;
  }
  if (first_bytes.size() <= kFewFirstBytes) {
    return ReplaceFewFirstBytes(text, active, first_bytes, check);
  }
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (check.Reached(i)) return out;
    if (!first_byte[static_cast<unsigned char>(text[i])]) continue;
    for (const ActiveEntry& entry : active) {
      if (text.compare(i, entry.symbol.size(), entry.symbol) != 0) continue;
      if (check.Append(out, text.substr(copied, i - copied))) return out;
      out += entry.replacement;
      i += entry.symbol.size() - 1;
      copied = i + 1;
      break;
    }
  }
  check.Append(out, text.substr(copied));
  return out;
}

// How far the entries may grow `text` in all; see ReplaceSymbols.
std::size_t GrowthLimit(std::string_view text, const std::vector<ActiveEntry>& active) {
  constexpr std::size_t kSlack = 1024 * 1024;
  std::size_t longest = 1;
  for (const ActiveEntry& entry : active) longest = std::max(longest, entry.replacement.size());
  if (text.size() > (SIZE_MAX - kSlack) / longest) return SIZE_MAX;
  return text.size() * longest + kSlack;
}

// The length of `text` once every `symbol` in it is replaced.
std::size_t LengthAfterReplacing(std::string_view text, const ActiveEntry& entry) {
  std::size_t count = 0;
  for (std::size_t at = text.find(entry.symbol); at != std::string_view::npos;
       at = text.find(entry.symbol, at + entry.symbol.size())) {
    ++count;
  }
  if (entry.replacement.size() <= entry.symbol.size()) return text.size();  // never grows
  const std::size_t growth = entry.replacement.size() - entry.symbol.size();
  if (count > (SIZE_MAX - text.size()) / growth) return SIZE_MAX;
  return text.size() + count * growth;
}

}  // namespace

ReplacementGrowthError::ReplacementGrowthError(std::size_t limit)
    : std::length_error("the symbol replacements would make the text longer than " +
                        std::to_string(limit) + " bytes") {}

bool ReplacesLineEndCharacter(const std::vector<std::string>& replacements) {
  return ReplacesCharacter(replacements, "\r") || ReplacesCharacter(replacements, "\n");
}

bool ReplacesCharacter(const std::vector<std::string>& replacements, std::string_view character) {
  for (const ActiveEntry& entry : ActiveEntries(replacements)) {
    if (entry.symbol == character) return true;
  }
  return false;
}

bool ReplacementsKeepTagsOut(const std::vector<std::string>& replacements) {
  // Entries run in list order, so only the first entry for "<" counts.
  for (const ActiveEntry& entry : ActiveEntries(replacements)) {
    if (entry.symbol == "<") return entry.replacement.find('<') == std::string_view::npos;
  }
  return false;
}

std::string SymbolFirstBytes(const std::vector<std::string>& replacements) {
  std::string bytes;
  for (const ActiveEntry& entry : ActiveEntries(replacements)) {
    if (bytes.find(entry.symbol.front()) == std::string::npos) bytes += entry.symbol.front();
  }
  return bytes;
}

bool ReplacementsLeaveAddressesAlone(const std::vector<std::string>& replacements) {
  auto joins_a_prefix = [](char c) { return IsAsciiAlnum(c) || c == '/'; };
  for (const ActiveEntry& entry : ActiveEntries(replacements)) {
    const std::string_view text = entry.replacement;
    if (entry.symbol == "\t" || text.find_first_of("@:.") != std::string_view::npos ||
        joins_a_prefix(text.front()) || joins_a_prefix(text.back())) {
      return false;
    }
  }
  return true;
}

std::string ReplaceSymbols(std::string_view text, const std::vector<std::string>& replacements,
                           CheckPoint check) {
  const std::vector<ActiveEntry> active = ActiveEntries(replacements);
  if (CanReplaceInOnePass(active)) return ReplaceInOnePass(text, active, check);

  auto copy = [](CheckPoint& pass) {
    return
        [&pass](std::string& out, std::string_view stretch) { return pass.Append(out, stretch); };
  };
  const std::size_t limit = GrowthLimit(text, active);
  std::string current;
  if (check.Append(current, text)) return current;
  std::string next;
  for (std::size_t i = 0; i < active.size(); ++i) {
    const ActiveEntry& entry = active[i];
    // An entry that finds nothing costs one search and no copy.
    if (current.find(entry.symbol) == std::string::npos) continue;
    const std::size_t length = LengthAfterReplacing(current, entry);
    if (length > limit) throw ReplacementGrowthError(limit);
    next.clear();
    next.reserve(length);
    CheckPoint pass = check.ForPass(current, static_cast<int>(i), static_cast<int>(active.size()));
    if (AppendReplacingEvery(next, current, entry.symbol, entry.replacement, copy(pass))) {
      return next;
    }
    current.swap(next);
  }
  return current;
}

}  // namespace vellicor

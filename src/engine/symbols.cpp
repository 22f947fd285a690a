#include "engine/symbols.h"

#include <cstdint>
#include <optional>

#include "text/code_page.h"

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

// Appends `text` to `out` with every occurrence of `symbol` replaced, the
// first of them standing at `first`. The search moves on behind each
// occurrence, so inserted text is never searched.
void AppendReplaced(std::string& out, std::string_view text, std::string_view symbol,
                    std::string_view replacement, std::size_t first) {
  std::size_t from = 0;
  for (std::size_t at = first; at != std::string_view::npos; at = text.find(symbol, from)) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + symbol.size();
  }
  out.append(text, from);
}

}  // namespace

std::string ReplaceSymbols(std::string_view text, const std::vector<std::string>& replacements) {
  std::string current(text);
  std::string next;
  for (const std::string& entry : replacements) {
    const EntryFields fields = SplitEntry(entry);
    const std::string symbol = SymbolOfEntry(fields);
    if (symbol.empty()) continue;
    const std::size_t first = current.find(symbol);
    if (first == std::string::npos) continue;
    next.clear();
    next.reserve(current.size() + current.size() / 8 + fields.replacement.size());
    AppendReplaced(next, current, symbol, fields.replacement, first);
    current.swap(next);
  }
  return current;
}

}  // namespace vellicor

/*
 * Splits text into lines and indexes each line's key, the text before its first "=", in a map that
 * ignores the case of A-Z, so Find costs one lookup. KeyedLines owns the text on the heap. lines_
 * and the map's keys are views into that text, so the index must be rebuilt whenever lines_
 * changes. The views Find returns stay valid while the object lives.
 */
#include "text/keyed_lines.h"

#include <algorithm>
#include <utility>

#include "text/ascii.h"

namespace vellicor {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    // A CR LF pair is skipped as one line end, so "a\r\nb" gives "a" and "b", while "a\r\rb" gives
    // "a", "" and "b".
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // When the text ends with a line end, start equals its size and no empty line is added.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string_view TrimControlAndBlank(std::string_view value) {
  // The comparison uses unsigned char, so UTF-8 bytes of 0x80 and above are never trimmed.
  auto is_trimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!value.empty() && is_trimmed(value.front())) value.remove_prefix(1);
  while (!value.empty() && is_trimmed(value.back())) value.remove_suffix(1);
  return value;
}

std::size_t KeyedLines::CaseFoldHash::operator()(std::string_view key) const {
  // FNV-1a over the case-folded bytes.
  std::size_t hash = 14695981039346656037ull;
  for (char c : key) {
    // Folding before hashing makes keys that differ only in case hash alike, as CaseFoldEqual
    // requires.
    hash ^= static_cast<unsigned char>(AsciiLower(c));
    hash *= 1099511628211ull;
  }
  return hash;
}

bool KeyedLines::CaseFoldEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

KeyedLines::KeyedLines(std::string text)
    : text_(std::make_unique<const std::string>(std::move(text))), lines_(SplitLines(*text_)) {
  BuildIndex();
}

void KeyedLines::BuildIndex() {
  // A key without "=" matches a line exactly when the line's text before its
  // first "=" equals the key, so one map entry per line answers every lookup.
  first_line_of_key_.clear();
  first_line_of_key_.reserve(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::size_t equals = lines_[i].find('=');
    if (equals == std::string_view::npos) continue;
    // emplace leaves an existing entry alone, so the first line with a key wins, and lines without
    // "=" are never indexed.
    first_line_of_key_.emplace(lines_[i].substr(0, equals), i);  // keeps the first line
  }
}

std::optional<std::string_view> KeyedLines::Find(std::string_view key) const {
  const auto found = first_line_of_key_.find(key);
  if (found == first_line_of_key_.end()) return std::nullopt;
  // A match has the key's length, so key.size() + 1 skips the key and the "=": key "Mode" on line
  // "mode=2" gives "2".
  return lines_[found->second].substr(key.size() + 1);
}

void KeyedLines::DropFirstLines(std::size_t count) {
  if (count == 0) return;
  // The count is clamped, so 10 removes all of 3 lines.
  lines_.erase(lines_.begin(),
               lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size())));
  // The stored indices refer to the old positions, so the index is rebuilt.
  BuildIndex();
}

}  // namespace vellicor

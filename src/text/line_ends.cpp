#include "text/line_ends.h"

#include <cstring>

namespace vellicor {

void ToCrLfLineEnds(std::string& text) {
  // Count the bytes to insert first, then widen the text once and rewrite it
  // from the back, so a huge text is neither copied nor moved per line.
  const std::size_t old_size = text.size();
  std::size_t added = 0;
  for (std::size_t i = 0; i < old_size; ++i) {
    if (text[i] == '\r') {
      added += (i + 1 == old_size || text[i + 1] != '\n');
    } else if (text[i] == '\n') {
      added += (i == 0 || text[i - 1] != '\r');
    }
  }
  if (added == 0) return;
  text.resize(old_size + added);
  std::size_t write = text.size();
  for (std::size_t read = old_size; read > 0;) {
    const char c = text[--read];
    if (c == '\n' && read > 0 && text[read - 1] == '\r') {
      text[--write] = '\n';
      text[--write] = '\r';
      --read;
    } else if (c == '\n' || c == '\r') {
      text[--write] = '\n';
      text[--write] = '\r';
    } else {
      text[--write] = c;
    }
  }
}

void ToSourceLines(std::string& text) {
  if (const void* zero = std::memchr(text.data(), '\0', text.size())) {
    text.resize(static_cast<const char*>(zero) - text.data());
  }
  ToCrLfLineEnds(text);
  if (!text.empty() && text.back() != '\n') text += "\r\n";
}

}  // namespace vellicor

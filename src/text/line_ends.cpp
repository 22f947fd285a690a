#include "text/line_ends.h"

#include <cstring>
#include <string_view>

namespace vellicor {
namespace {

std::size_t CountMissingLineEndBytes(std::string_view text) {
  // memchr finds the few line ends in a long text much faster than a test of
  // every byte would.
  std::size_t added = 0;
  for (const char *p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\r', end - p))) != nullptr; ++p) {
    added += (p + 1 == end || p[1] != '\n');
  }
  for (const char *p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p) {
    added += (p == text.data() || p[-1] != '\r');
  }
  return added;
}

}  // namespace

void ToCrLfLineEnds(std::string& text) {
  // Count the bytes to insert first, then widen the text once and rewrite it
  // from the back, so a huge text is neither copied nor moved per line.
  const std::size_t old_size = text.size();
  const std::size_t added = CountMissingLineEndBytes(text);
  if (added == 0) return;
  text.resize(old_size + added);
  char* data = text.data();
  std::size_t read = old_size;
  std::size_t write = text.size();
  // Once no insertion is left ahead, the rest of the text is in place.
  while (read > 0 && write != read) {
    std::size_t start = read;
    while (start > 0 && data[start - 1] != '\n' && data[start - 1] != '\r') --start;
    write -= read - start;
    std::memmove(data + write, data + start, read - start);
    read = start;
    if (read == 0) break;
    const bool pair = data[read - 1] == '\n' && read > 1 && data[read - 2] == '\r';
    read -= pair ? 2 : 1;
    data[--write] = '\n';
    data[--write] = '\r';
  }
}

void CutAtZeroByte(std::string& text) {
  if (const void* zero = std::memchr(text.data(), '\0', text.size())) {
    text.resize(static_cast<const char*>(zero) - text.data());
  }
}

void ToSourceLines(std::string& text) {
  CutAtZeroByte(text);
  ToCrLfLineEnds(text);
  if (!text.empty() && text.back() != '\n') text += "\r\n";
}

}  // namespace vellicor

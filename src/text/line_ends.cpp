#include "text/line_ends.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vellicor {
namespace {

std::size_t CountMissingLineEndBytes(std::string_view text) {
  // Every CR without an LF after it and every LF without a CR before it
  // lacks one byte: the CRs and the LFs less twice the CR LF pairs. The three
  // counts come from one pass of tests without branches, which the compiler
  // turns into vector code (a memchr per line end stops every few dozen
  // bytes in ordinary text).
  // 255 bytes at most per block, so the counters fit a byte each, as the
  // vector lanes do.
  constexpr std::size_t kBlock = 255;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t crs = 0;
  std::size_t lfs = 0;
  std::size_t pairs = 0;
  for (std::size_t from = 0; from + 1 < n; from += kBlock) {
    const std::size_t to = std::min(from + kBlock, n - 1);
    unsigned char block_crs = 0;
    unsigned char block_lfs = 0;
    unsigned char block_pairs = 0;
    for (std::size_t i = from; i < to; ++i) {
      const unsigned char cr = p[i] == '\r';
      block_crs += cr;
      block_lfs += p[i] == '\n';
      block_pairs += cr & (p[i + 1] == '\n');
    }
    crs += block_crs;
    lfs += block_lfs;
    pairs += block_pairs;
  }
  if (n > 0) {
    crs += p[n - 1] == '\r';
    lfs += p[n - 1] == '\n';
  }
  return crs + lfs - 2 * pairs;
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the fuzz targets share: how an input is taken apart, and how a broken
// invariant is reported (a message and an abort, which both libFuzzer and the
// replaying test runner take as a failure).
namespace vellicor::fuzz {

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The input as a string.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits `input` at its first `separator`: the part before it, and (in
// `input`) the part after; no separator gives an empty first part.
inline std::string_view TakeUntil(std::string_view& input, std::string_view separator) {
  const std::size_t at = input.find(separator);
  if (at == std::string_view::npos) return {};
  const std::string_view head = input.substr(0, at);
  input.remove_prefix(at + separator.size());
  return head;
}

// The first byte of `input`, taken off it (0 for an empty input): a few
// choices (mode, format, charset) are made by it.
inline unsigned TakeByte(std::string_view& input) {
  if (input.empty()) return 0;
  const auto byte = static_cast<unsigned char>(input.front());
  input.remove_prefix(1);
  return byte;
}

// True when every ASCII letter of `from` appears in `in`, in the same order.
inline bool LettersSurvive(std::string_view from, std::string_view in) {
  std::size_t at = 0;
  for (char c : from) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
    at = in.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace vellicor::fuzz

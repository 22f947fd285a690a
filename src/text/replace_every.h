#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// Appends `text` to `out` with every occurrence of `needle` (not empty)
// replaced by `value`, the stretches between occurrences appended by
// `copy(out, stretch)`, which may end the work early by returning true (a
// stop request); then true is returned and `out` holds part of the result.
template <typename Copy>
bool AppendReplacingEvery(std::string& out, std::string_view text, std::string_view needle,
                          std::string_view value, Copy copy) {
  std::size_t from = 0;
  for (std::size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, from)) {
    if (copy(out, text.substr(from, at - from))) return true;
    out += value;
    from = at + needle.size();
  }
  return copy(out, text.substr(from));
}

// The same, appending every stretch as it is. The search moves on behind
// each occurrence and never looks at what was inserted, so it ends after one
// pass whatever `value` holds.
inline void AppendReplacingEvery(std::string& out, std::string_view text, std::string_view needle,
                                 std::string_view value) {
  AppendReplacingEvery(out, text, needle, value, [](std::string& to, std::string_view stretch) {
    to += stretch;
    return false;
  });
}

// `text` with every occurrence of `needle` replaced by `value`.
inline std::string ReplacingEvery(std::string_view text, std::string_view needle,
                                  std::string_view value) {
  std::string out;
  out.reserve(text.size());
  AppendReplacingEvery(out, text, needle, value);
  return out;
}

}  // namespace vellicor

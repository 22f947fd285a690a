#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// Appends `text` to `out` with every occurrence of `needle` (not empty)
// replaced by `value`. The search moves on behind each occurrence and never
// looks at what was inserted, so it ends after one pass whatever `value`
// holds.
inline void AppendReplacingEvery(std::string& out, std::string_view text, std::string_view needle,
                                 std::string_view value) {
  std::size_t from = 0;
  for (std::size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, from)) {
    out.append(text, from, at - from);
    out += value;
    from = at + needle.size();
  }
  out.append(text, from);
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

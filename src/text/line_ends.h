#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// The line end of the text the converter works on and of what it writes.
inline constexpr std::string_view kCrLf = "\r\n";

// Rewrites every line end of `text` — CR LF, a lone CR or a lone LF — as
// CR LF, in place and in linear time. Nothing else changes.
void ToCrLfLineEnds(std::string& text);

// Ends `text` at its first zero byte, if it has one: a zero byte ends the
// text a file holds.
void CutAtZeroByte(std::string& text);

// Turns the decoded contents of a text file into the lines the converter
// works on, in place: the text ends at its first zero byte, every line end
// becomes CR LF, and a last line without a line end gets one. An empty text
// stays empty.
void ToSourceLines(std::string& text);

}  // namespace vellicor

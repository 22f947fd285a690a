#pragma once

#include <string_view>

#include "text/text_encoding.h"

namespace vellicor {

// True when `bytes` starts like an RTF document ("{\rtf", after any blanks or
// line ends).
bool LooksLikeRtf(std::string_view bytes);

// The plain text of an RTF document: its characters in reading order as
// UTF-8, every paragraph, line, page or section break and every table row
// ended by CR LF, table cells separated by TAB, no formatting. Nothing is
// added after the last break, so a document whose last paragraph is ended by
// "\par" ends with CR LF and one whose last paragraph is not does not.
// The encoding is the document's code page (`\ansicpg`, Windows-1252 when it
// names none or one the system does not know), in which its plain-text
// target is written. Malformed input gives the text that could be read;
// reading is linear in the input and does not recurse on group depth.
DecodedText ReadRtf(std::string_view rtf);

}  // namespace vellicor

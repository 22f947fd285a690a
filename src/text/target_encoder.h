#pragma once

#include <string>
#include <string_view>

#include "text/new_file.h"
#include "text/text_encoding.h"

namespace vellicor {

// Writes a target piece by piece in the bytes TargetBytes gives for the whole
// HTML: the byte order mark, the HTML in the target's encoding, and the CR LF
// that ends the target of a plain-text source. UTF-8 goes out as it comes;
// UTF-16 and Windows-1252 are encoded piece by piece (a character cut off at
// the end of a piece waits for the next one); any other charset may keep
// state between characters, so its HTML is gathered and encoded at the end.
class TargetEncoder {
 public:
  TargetEncoder(const TextEncoding& source_encoding, bool rtf_source,
                std::string_view declared_charset);

  // Each returns false when `write` failed.
  bool Begin(const PieceWriter& write);
  bool Write(std::string_view html, const PieceWriter& write);
  bool End(const PieceWriter& write);

 private:
  TextEncoding encoding_;
  std::string_view line_end_;
  bool piecewise_;
  std::string pending_;  // HTML not yet encoded
  std::string encoded_;
};

}  // namespace vellicor

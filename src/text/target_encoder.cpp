/*
 * Encodes HTML that arrives in pieces, called as Begin, any number of Writes, then End. UTF-8
 * passes straight through, UTF-16 and Windows-1252 are encoded as whole characters arrive, and any
 * other charset is gathered in pending_ and encoded once at End.
 */
#include "text/target_encoder.h"

namespace vellicor {

TargetEncoder::TargetEncoder(const TextEncoding& source_encoding, bool rtf_source,
                             std::string_view declared_charset)
    : encoding_(TargetEncoding(source_encoding, declared_charset)),
      line_end_(rtf_source ? "" : "\r\n"),
      piecewise_(encoding_.charset == kUtf8 || encoding_.charset == kUtf16Le ||
                 encoding_.charset == kUtf16Be || encoding_.charset == kWindows1252) {}

bool TargetEncoder::Begin(const PieceWriter& write) {
  const std::string_view mark = ByteOrderMark(encoding_);
  return mark.empty() || write(mark);
}

bool TargetEncoder::Write(std::string_view html, const PieceWriter& write) {
  if (encoding_.charset == kUtf8) return html.empty() || write(html);
  pending_ += html;
  if (!piecewise_) return true;
  // A sequence cut off at the end of a piece stays in pending_ until the next piece completes it.
  const std::size_t whole = WholeCharactersLength(pending_);
  encoded_ = EncodeText(std::string_view(pending_).substr(0, whole), encoding_);
  pending_.erase(0, whole);
  return encoded_.empty() || write(encoded_);
}

bool TargetEncoder::End(const PieceWriter& write) {
  pending_ += line_end_;
  // For UTF-8, Write never adds to pending_, so only the line end is left here.
  encoded_ = encoding_.charset == kUtf8 ? pending_ : EncodeText(pending_, encoding_);
  pending_.clear();
  return encoded_.empty() || write(encoded_);
}

}  // namespace vellicor

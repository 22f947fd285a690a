#pragma once

#include <string>
#include <string_view>

namespace vellicor {

class CharsetConverter;

// How a text file is encoded. `charset` is "UTF-8", "UTF-16LE", "UTF-16BE",
// "windows-1252" (handled by our own table) or any other name the system's
// converter knows, as the user wrote it ("windows-1251", "iso-8859-2").
struct TextEncoding {
  std::string charset = "UTF-8";
  bool byte_order_mark = false;

  friend bool operator==(const TextEncoding&, const TextEncoding&) = default;
};

inline constexpr std::string_view kUtf8 = "UTF-8";
inline constexpr std::string_view kUtf16Le = "UTF-16LE";
inline constexpr std::string_view kUtf16Be = "UTF-16BE";
inline constexpr std::string_view kWindows1252 = "windows-1252";

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// What a character that cannot be decoded is shown as.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// A text decoded to UTF-8 together with the encoding it came in.
struct DecodedText {
  std::string text;
  TextEncoding encoding;
};

// The encoding that a charset name stands for: UTF-8, UTF-16 and Windows-1252
// spellings map to their canonical names; "unicode" and "utf-16" mean UTF-16
// little-endian with a byte order mark, as on Windows. Other names are kept.
TextEncoding EncodingOfCharset(std::string_view charset);

// True for "", "none" and the like: no charset named.
bool IsNoCharset(std::string_view charset);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
// code points beyond U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The length of `bytes` without a multi-byte sequence that is cut off at its
// end: what can be decoded now, before the bytes that follow are known.
std::size_t WholeCharactersLength(std::string_view bytes);

// `bytes` without a leading UTF-8 byte order mark.
std::string_view WithoutUtf8Bom(std::string_view bytes);

// `bytes` as well-formed UTF-8: every byte that does not belong to a
// well-formed sequence becomes U+FFFD. For text that says it is UTF-8 (by its
// byte order mark) and then breaks that promise.
std::string RepairUtf8(std::string_view bytes);

// Windows-1252 `bytes` as UTF-8, every byte its own character.
std::string DecodeWindows1252(std::string_view bytes);

// The charset name the system's converter knows for Windows code page
// `code_page` ("windows-1251", "CP932", "UTF-8" for 65001, "MACINTOSH" for
// 10000).
std::string CharsetOfCodePage(int code_page);

// Appends `bytes` decoded by `converter` (opened FromCharset) to `out`. A
// byte the charset does not define, or a lead byte cut off at the end,
// becomes U+FFFD and decoding goes on after it; the converter is back in its
// initial state afterwards.
void AppendDecoded(std::string_view bytes, CharsetConverter& converter, std::string& out);

// `bytes` of the legacy `charset` as UTF-8, bytes it does not define as
// U+FFFD (see AppendDecoded). A charset the system does not know decodes as
// Windows-1252.
std::string DecodeCharset(std::string_view bytes, std::string_view charset);

// True when `bytes` begins with a UTF-16 byte order mark (either order).
bool HasUtf16ByteOrderMark(std::string_view bytes);

// Decodes the bytes of a text file to UTF-8: a UTF-8 byte order mark means
// UTF-8 (the mark is dropped, and each byte that is not part of a well-formed
// sequence becomes U+FFFD), a UTF-16 mark UTF-16; otherwise valid UTF-8 is
// UTF-8; anything else is `legacy_charset` when the system can decode every
// byte of it as that ASCII-based charset, and Windows-1252 otherwise. Linear
// in the length; takes the bytes over to reuse their memory.
DecodedText DecodeText(std::string bytes, std::string_view legacy_charset);

// The text that the bytes of a text file or of standard input hold, decoded
// as DecodeText decides: the text ends at the first zero byte, and the
// encoding is decided only after that cut, so binary junk behind a zero
// byte decides nothing. In every byte-based charset a zero byte is U+0000;
// in UTF-16 (known by its byte order mark) zero bytes are everywhere, so
// there the text ends at the first U+0000 after decoding. Every way a text
// comes in (a file, standard input, a text block, table rows) goes through
// this rule, so the same bytes give the same text whichever way they came.
DecodedText DecodeTextUpToZero(std::string bytes, std::string_view legacy_charset);

// The encoding a target is written in: the declared charset when there is
// one, otherwise the source's own encoding. A UTF-16 source with no declared
// charset gives UTF-8 with a byte order mark.
TextEncoding TargetEncoding(const TextEncoding& source, std::string_view declared_charset);

// The byte order mark of `encoding` when it asks for one, otherwise empty.
std::string_view ByteOrderMark(const TextEncoding& encoding);

// `utf8` in the bytes of `encoding` (without a byte order mark). A character
// the charset lacks is written as "&#N;" (N its decimal code point); for a
// charset the system does not know, every non-ASCII character is, which any
// ASCII-based charset reads back correctly.
std::string EncodeText(std::string_view utf8, const TextEncoding& encoding);

}  // namespace vellicor

/*
 * Converts text between file bytes and UTF-8, both ways. Decoding picks an encoding in a fixed
 * order (byte order mark, valid UTF-8, the named legacy charset, then Windows-1252) and always
 * yields well-formed UTF-8. Encoding goes from UTF-8 to the target charset and writes any
 * character the charset lacks as a decimal reference. UTF-8, UTF-16 and Windows-1252 are handled
 * by code here, and every other charset goes through CharsetConverter. DecodeUtf8At is the one
 * UTF-8 parser behind validation, repair and every encoder's walk over the text.
 */
#include "text/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "text/ascii.h"
#include "text/charset_converter.h"
#include "text/code_page.h"
#include "text/line_ends.h"

namespace vellicor {
namespace {

constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// A byte of the form 10xxxxxx, which may only follow a lead byte.
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The code point of the UTF-8 sequence at `pos` in `code_point`, and its
// length; 0 when the bytes there are not well-formed UTF-8.
std::size_t DecodeUtf8At(std::string_view s, std::size_t pos, char32_t& code_point) {
  // Callers pass pos below s.size(). Bytes after the lead are read only once `left` shows that
  // they exist.
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  const std::size_t left = s.size() - pos;
  const unsigned char lead = at(0);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t min = 0;
  // Leads C0 and C1 could only start overlong two-byte forms, and F5 to FF only code points beyond
  // U+10FFFF. Both are rejected here, as are stray continuation bytes 80 to BF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of `s` counts as ill-formed rather than being read past its end.
  if (left < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(at(i))) return 0;
    code_point = (code_point << 6) | (at(i) & 0x3F);
  }
  // The minimum rejects overlong three- and four-byte forms: E0 80 80 decodes to 0, below 0x800.
  // F4 90 80 80 gives 0x110000, beyond the limit.
  if (code_point < min || code_point > 0x10FFFF) return 0;
  // Surrogates have no UTF-8 form, so ED A0 80 (U+D800) fails here.
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return 0;
  return length;
}

bool IsUtf16(const TextEncoding& encoding) {
  return encoding.charset == kUtf16Le || encoding.charset == kUtf16Be;
}

std::string DecodeUtf16(std::string_view bytes, bool big_endian) {
  std::string out;
  // Two bytes of UTF-16 give at most three bytes of UTF-8, so one and a half times the input is
  // reserved.
  out.reserve(bytes.size() + bytes.size() / 2);
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return big_endian ? (first << 8) | second : (second << 8) | first;
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    // A high surrogate joins the next unit only when both bytes of that unit exist. For
    // little-endian 3D D8 00 DE, the units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
    // U+1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = kReplacementCharacter;  // unpaired surrogate
    AppendUtf8(out, u);
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacementCharacter);  // odd last byte
  return out;
}

// Decodes with the system's converter; false when the charset is unknown or
// any byte does not decode.
bool DecodeWithConverter(std::string_view bytes, std::string_view charset, std::string& out) {
  auto converter = CharsetConverter::Open(charset, CharsetConverter::Direction::FromCharset);
  if (!converter) return false;
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 2);
  // Convert returns how many input bytes it consumed. Stopping short means a byte did not decode,
  // and then the whole decode is refused rather than patched.
  if (converter->Convert(bytes, out) != bytes.size()) return false;
  converter->Finish(out);
  return true;
}

// A legacy charset must read the ASCII letters, digits and markup characters
// as themselves; that rules out UTF-16 and friends, which would turn any
// file into text. Backslash and tilde are left out because Shift_JIS reads
// them as yen sign and overline.
bool IsAsciiBased(std::string_view charset) {
  constexpr std::string_view kProbe = "\t\n\r AZaz09<>&\"'=/.:;,-_()";
  std::string decoded;
  // The probe must decode in full and come back byte for byte the same.
  return DecodeWithConverter(kProbe, charset, decoded) && decoded == kProbe;
}

bool DecodeLegacy(std::string_view bytes, const TextEncoding& legacy, std::string& out) {
  // UTF-8 reaches this point only after failing validation, and UTF-16 would read any bytes at
  // all, so neither is accepted as a legacy charset.
  if (legacy.charset == kUtf8 || IsUtf16(legacy)) return false;
  // DecodeWindows1252 reads every byte, so this branch always succeeds.
  if (legacy.charset == kWindows1252) {
    out = DecodeWindows1252(bytes);
    return true;
  }
  // A charset the system does not know fails in IsAsciiBased, and the caller then falls back to
  // Windows-1252.
  return IsAsciiBased(legacy.charset) && DecodeWithConverter(bytes, legacy.charset, out);
}

void AppendReference(std::string& out, char32_t code_point) {
  out += "&#";
  // The reference is written in decimal, as in "&#233;" for U+00E9.
  out += std::to_string(static_cast<std::uint32_t>(code_point));
  out += ';';
}

// Steps through `utf8` one code point at a time; ill-formed bytes count as
// one U+FFFD each, so every input makes progress.
template <typename Sink>
void ForEachCodePoint(std::string_view utf8, Sink sink) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t code_point = 0;
    std::size_t length = DecodeUtf8At(utf8, pos, code_point);
    // Each ill-formed byte advances by exactly one. For example, E2 82 41 gives U+FFFD (E2 lacks
    // its third continuation), then U+FFFD (a stray 82), then 'A'.
    if (length == 0) code_point = kReplacementCharacter, length = 1;
    sink(code_point);
    pos += length;
  }
}

std::string EncodeUtf16(std::string_view utf8, bool big_endian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  const auto put = [&](char32_t unit) {
    // Big-endian writes the high byte first. Each unit passed to put is at most 0xFFFF.
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  };
  ForEachCodePoint(utf8, [&](char32_t cp) {
    if (cp >= 0x10000) {
      // U+1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D, and its low ten bits,
      // 0x200, give DE00.
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
  });
  return out;
}

std::string EncodeWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&](char32_t cp) {
    // A code point with no Windows-1252 byte becomes a reference, so no character is dropped.
    if (auto byte = UnicodeToWindows1252(cp)) {
      out += static_cast<char>(*byte);
    } else {
      AppendReference(out, cp);
    }
  });
  return out;
}

std::string EncodeAsciiWithReferences(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&](char32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      AppendReference(out, cp);
    }
  });
  return out;
}

// Converts run by run; where the converter stops, the character there is
// written as a reference (itself converted, so stateful charsets stay in
// step) and the conversion goes on after it.
std::string EncodeWithConverter(std::string_view utf8, CharsetConverter& converter) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    pos += converter.Convert(utf8.substr(pos), out);
    if (pos >= utf8.size()) break;
    char32_t code_point = 0;
    // The character at the point where Convert stopped is decoded again only to learn its code
    // point and length. Ill-formed bytes give U+FFFD and one byte of progress, so the loop always
    // ends.
    std::size_t length = DecodeUtf8At(utf8, pos, code_point);
    if (length == 0) code_point = kReplacementCharacter, length = 1;
    std::string reference;
    AppendReference(reference, code_point);
    converter.Convert(reference, out);
    pos += length;
  }
  // Finish runs once, after the last run, so a stateful charset ends its output only here.
  converter.Finish(out);
  return out;
}

// The text of bytes that begin with a UTF-8 byte order mark: the mark
// dropped, and every byte that breaks the promise of UTF-8 made U+FFFD, so
// that whatever is written from it is valid in its charset.
std::string DecodeMarkedUtf8(std::string bytes) {
  // `bytes` is taken by value. Valid text drops the mark in place and returns the same buffer,
  // while a repair builds a new string.
  const std::string_view text = std::string_view(bytes).substr(kUtf8Bom.size());
  if (!IsValidUtf8(text)) return RepairUtf8(text);
  bytes.erase(0, kUtf8Bom.size());
  return bytes;
}

}  // namespace

TextEncoding EncodingOfCharset(std::string_view charset) {
  // Names are compared ASCII-lowercased, so "UTF8" and "Utf-8" both match.
  const std::string name = AsciiLower(charset);
  if (name == "utf-8" || name == "utf8") return {std::string(kUtf8), false};
  if (name == "utf-16le") return {std::string(kUtf16Le), false};
  if (name == "utf-16be") return {std::string(kUtf16Be), false};
  if (name == "unicode" || name == "utf-16") return {std::string(kUtf16Le), true};
  if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") {
    return {std::string(kWindows1252), false};
  }
  // An unmatched name is returned as it was written, not lowercased, for the converter to look up.
  return {std::string(charset), false};
}

bool IsNoCharset(std::string_view charset) {
  const std::string name = AsciiLower(charset);
  // The comparison is lowercased, so "None" and "NONE" also mean no charset.
  return name.empty() || name == "none";
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Runs of ASCII, the bulk of most texts, are checked 32 bytes at once
    // where they are that long, else eight.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t words[4];
    // memcpy reads the words without any alignment demand. If any of the 32 bytes has its high bit
    // set, the eight-byte check and then byte-by-byte decoding go on from the same pos. For 40
    // ASCII bytes this takes one jump of 32 and one of 8.
    if (bytes.size() - pos >= sizeof words) {
      std::memcpy(words, bytes.data() + pos, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0) {
        pos += sizeof words;
        continue;
      }
    }
    std::uint64_t word = 0;
    if (bytes.size() - pos >= sizeof word) {
      std::memcpy(&word, bytes.data() + pos, sizeof word);
      if ((word & kHighBits) == 0) {
        pos += sizeof word;
        continue;
      }
    }
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t code_point = 0;
    const std::size_t length = DecodeUtf8At(bytes, pos, code_point);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::size_t WholeCharactersLength(std::string_view bytes) {
  const std::size_t size = bytes.size();
  // Walks back over at most four bytes to the last byte that is not a continuation. That byte is
  // dropped with its tail when its sequence needs more bytes than remain. For "ab" E2 82, the lead
  // E2 needs 3 but only 2 are present, so 2 is returned; with AC added, the result is 5.
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if (IsContinuation(byte)) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  // Four or more trailing continuation bytes can belong to no cut-off sequence, so nothing is held
  // back.
  return size;
}

bool HasUtf16ByteOrderMark(std::string_view bytes) {
  return bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom);
}

std::string_view WithoutUtf8Bom(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  return bytes;
}

std::string RepairUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  ForEachCodePoint(bytes, [&](char32_t code_point) { AppendUtf8(out, code_point); });
  return out;
}

std::string DecodeWindows1252(std::string_view bytes) {
  std::size_t high = 0;
  // Counting the bytes at or above 0x80 first sizes the output in one allocation, with two extra
  // bytes for each.
  for (char c : bytes) high += static_cast<unsigned char>(c) >= 0x80;
  std::string out;
  out.reserve(bytes.size() + high * 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      AppendUtf8(out, Windows1252ToUnicode(byte));
    }
  }
  return out;
}

std::string CharsetOfCodePage(int code_page) {
  // Code pages 874 and 1250 to 1258 take the "windows-" prefix. Any other number, for example 437,
  // becomes "CP437".
  if (code_page == 65001) return "UTF-8";
  if (code_page == 10000) return "MACINTOSH";
  if (code_page == 874 || (code_page >= 1250 && code_page <= 1258)) {
    return "windows-" + std::to_string(code_page);
  }
  return "CP" + std::to_string(code_page);
}

void AppendDecoded(std::string_view bytes, CharsetConverter& converter, std::string& out) {
  const std::size_t start = out.size();
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Where Convert stops, one byte becomes U+FFFD and conversion resumes at the next byte. Each
    // stop therefore costs exactly one byte, and the loop always ends.
    pos += converter.Convert(bytes.substr(pos), out);
    if (pos < bytes.size()) {
      AppendUtf8(out, kReplacementCharacter);
      ++pos;
    }
  }
  converter.Finish(out);
  // The system's UTF-8 decoder (an RTF file may name code page 65001) lets
  // some ill-formed sequences through; what comes out must be valid UTF-8.
  const std::string_view appended = std::string_view(out).substr(start);
  // Only the part appended by this call is checked and, when needed, replaced. Text already in
  // `out` is left as it was.
  if (!IsValidUtf8(appended)) out.replace(start, std::string::npos, RepairUtf8(appended));
}

std::string DecodeCharset(std::string_view bytes, std::string_view charset) {
  // Windows-1252 spellings use the table here without a converter. A charset the system cannot
  // open falls back to the same table.
  if (EncodingOfCharset(charset).charset == kWindows1252) return DecodeWindows1252(bytes);
  auto converter = CharsetConverter::Open(charset, CharsetConverter::Direction::FromCharset);
  if (!converter) return DecodeWindows1252(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  AppendDecoded(bytes, *converter, out);
  return out;
}

DecodedText DecodeText(std::string bytes, std::string_view legacy_charset) {
  const std::string_view view(bytes);
  // The order matters: marks are checked first, then UTF-8 validity. An all-ASCII file is
  // therefore reported as UTF-8 whatever `legacy_charset` names, and the legacy charset is tried
  // only for bytes that are not UTF-8.
  if (view.starts_with(kUtf8Bom))
    return {DecodeMarkedUtf8(std::move(bytes)), {std::string(kUtf8), true}};
  if (view.starts_with(kUtf16LeBom)) {
    return {DecodeUtf16(view.substr(2), false), {std::string(kUtf16Le), true}};
  }
  if (view.starts_with(kUtf16BeBom)) {
    return {DecodeUtf16(view.substr(2), true), {std::string(kUtf16Be), true}};
  }
  if (IsValidUtf8(view)) return {std::move(bytes), {std::string(kUtf8), false}};
  if (!IsNoCharset(legacy_charset)) {
    const TextEncoding legacy = EncodingOfCharset(legacy_charset);
    std::string decoded;
    if (DecodeLegacy(view, legacy, decoded)) return {std::move(decoded), legacy};
  }
  // DecodeWindows1252 reads every byte, so this last step never fails.
  return {DecodeWindows1252(view), {std::string(kWindows1252), false}};
}

DecodedText DecodeTextUpToZero(std::string bytes, std::string_view legacy_charset) {
  const bool utf16 = HasUtf16ByteOrderMark(bytes);
  if (!utf16) CutAtZeroByte(bytes);
  DecodedText decoded = DecodeText(std::move(bytes), legacy_charset);
  if (utf16) CutAtZeroByte(decoded.text);
  return decoded;
}

TextEncoding TargetEncoding(const TextEncoding& source, std::string_view declared_charset) {
  // A declared charset wins even over a UTF-16 source. Declaring "utf-16" gives UTF-16LE with a
  // mark.
  if (!IsNoCharset(declared_charset)) return EncodingOfCharset(declared_charset);
  // A browser reads an undeclared page as UTF-8 only when a mark says so, and
  // UTF-8 holds every character of the source.
  if (IsUtf16(source)) return {std::string(kUtf8), true};
  // Any other source, including Windows-1252 and legacy charsets, keeps its own charset and mark
  // setting.
  return source;
}

std::string_view ByteOrderMark(const TextEncoding& encoding) {
  // Only the three Unicode charsets have a mark. Any other charset gets none, even with
  // byte_order_mark set.
  if (!encoding.byte_order_mark) return {};
  if (encoding.charset == kUtf8) return kUtf8Bom;
  if (encoding.charset == kUtf16Le) return kUtf16LeBom;
  if (encoding.charset == kUtf16Be) return kUtf16BeBom;
  return {};
}

std::string EncodeText(std::string_view utf8, const TextEncoding& encoding) {
  // UTF-8 is copied as it is, ill-formed bytes included. The other encoders here turn such bytes
  // into U+FFFD.
  if (encoding.charset == kUtf8) return std::string(utf8);
  if (encoding.charset == kUtf16Le) return EncodeUtf16(utf8, false);
  if (encoding.charset == kUtf16Be) return EncodeUtf16(utf8, true);
  if (encoding.charset == kWindows1252) return EncodeWindows1252(utf8);
  auto converter = CharsetConverter::Open(encoding.charset, CharsetConverter::Direction::ToCharset);
  // A charset the system cannot open is written as ASCII, with every other character as a
  // reference.
  if (!converter) return EncodeAsciiWithReferences(utf8);
  return EncodeWithConverter(utf8, *converter);
}

}  // namespace vellicor

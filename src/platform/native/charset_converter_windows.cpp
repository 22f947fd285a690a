#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/native/windows_support.h"
#include "text/charset_converter.h"

// Code pages through MultiByteToWideChar and WideCharToMultiByte. Like the
// converter of the other systems, Convert stops before the first byte that
// does not decode (or is cut off at the end of the input) and before the
// first character that the target code page lacks; the callers make those
// U+FFFD or a character reference. Windows would quietly put '?' or a
// "best fit" look-alike there instead, so every conversion asks it to
// report those and finds where they are.

namespace vellicor {
namespace {

// Charset names as the Options dialog and RTF files give them, without
// letter case, '-', '_' and blanks; "windows-N", "cpN" and "ibmN" name code
// page N directly.
constexpr std::pair<std::string_view, UINT> kNamedCodePages[] = {
    {"iso88591", 28591},  {"latin1", 28591},    {"iso88592", 28592},  {"latin2", 28592},
    {"iso88593", 28593},  {"iso88594", 28594},  {"iso88595", 28595},  {"iso88596", 28596},
    {"iso88597", 28597},  {"iso88598", 28598},  {"iso88599", 28599},  {"latin5", 28599},
    {"iso885913", 28603}, {"iso885915", 28605}, {"latin9", 28605},    {"koi8r", 20866},
    {"koi8u", 21866},     {"gb2312", 936},      {"gbk", 936},         {"euccn", 936},
    {"gb18030", 54936},   {"big5", 950},        {"shiftjis", 932},    {"sjis", 932},
    {"eucjp", 20932},     {"euckr", 949},       {"uhc", 949},         {"tis620", 874},
    {"macintosh", 10000}, {"mac", 10000},       {"usascii", 20127},   {"ascii", 20127},
    {"utf8", CP_UTF8},    {"utf7", CP_UTF7},    {"iso2022jp", 50220},
};

std::string NameKey(std::string_view charset) {
  std::string key;
  for (char c : charset) {
    if (c == '-' || c == '_' || c == ' ') continue;
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return key;
}

std::optional<UINT> NumberAfter(std::string_view key, std::string_view prefix) {
  if (!key.starts_with(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 5) {
    return std::nullopt;
  }
  UINT number = 0;
  for (char c : key.substr(prefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<UINT>(c - '0');
  }
  return number;
}

std::optional<UINT> CodePageOf(std::string_view charset) {
  const std::string key = NameKey(charset);
  for (const auto& [name, code_page] : kNamedCodePages) {
    if (key == name) return code_page;
  }
  for (std::string_view prefix : {"windows", "cp", "ibm"}) {
    if (auto number = NumberAfter(key, prefix)) return number;
  }
  return std::nullopt;
}

// The code pages whose conversions take no error flags (MB_ERR_INVALID_CHARS,
// WC_NO_BEST_FIT_CHARS, the "used default" report): the ISO-2022 family and
// other stateful ones, UTF-7.
bool TakesErrorFlags(UINT code_page) {
  return !(code_page == 42 || code_page == CP_UTF7 || code_page == 52936 ||
           (code_page >= 50220 && code_page <= 50229) ||
           (code_page >= 57002 && code_page <= 57011));
}

// The length of the well-formed UTF-8 character at the start of `s`, with
// its code point; 0 when the bytes there are not one.
std::size_t Utf8CharacterAt(std::string_view s, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

void AppendWide(std::wstring& wide, char32_t cp) {
  if (cp >= 0x10000) {
    wide += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
    wide += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    wide += static_cast<wchar_t>(cp);
  }
}

// Conversions are done in blocks of about this many bytes, so that finding
// the first bad place in a failed block stays cheap.
constexpr std::size_t kBlockBytes = 16 * 1024;

// The first index in [0, count) for which `fails_up_to(index)` is true,
// where it is false below some index and true from there on; `count` when
// it never is.
template <typename Test>
std::size_t FirstFailing(std::size_t count, Test fails_up_to) {
  std::size_t low = 0, high = count;
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (fails_up_to(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

class CodePageConverter {
 public:
  CodePageConverter(UINT code_page, const CPINFOEXW& info)
      : code_page_(code_page), error_flags_(TakesErrorFlags(code_page)) {
    max_char_size_ = std::max<UINT>(1, info.MaxCharSize);
    if (code_page == CP_UTF8) max_char_size_ = 4;
    for (const BYTE* range = info.LeadByte; range[0] != 0 && range + 1 < std::end(info.LeadByte);
         range += 2) {
      for (unsigned b = range[0]; b <= range[1]; ++b) lead_[b] = true;
      has_lead_table_ = true;
    }
    if (max_char_size_ == 1) BuildSingleByteTables();
  }

  std::size_t Decode(std::string_view in, std::string& out) {
    if (max_char_size_ == 1) return DecodeSingleByte(in, out);
    std::size_t pos = 0;
    std::vector<std::size_t> starts;
    while (pos < in.size()) {
      // The characters of the next block, by where each starts.
      starts.clear();
      std::size_t end = pos;
      bool stuck = false;  // at a byte that starts no character, or a cut one
      while (end < in.size() && end - pos < kBlockBytes) {
        const std::size_t length = CharacterLength(in.substr(end));
        if (length == 0) {
          stuck = true;
          break;
        }
        starts.push_back(end);
        end += length;
      }
      std::wstring wide;
      if (!starts.empty() && ToWide(in.substr(pos, end - pos), wide)) {
        AppendUtf8FromWide(out, wide);
        pos = end;
        if (stuck) return pos;
        continue;
      }
      // A character in the block does not decode: the block up to it does.
      const std::size_t bad = FirstFailing(starts.size(), [&](std::size_t i) {
        std::wstring ignored;
        const std::size_t stop = i + 1 < starts.size() ? starts[i + 1] : end;
        return !ToWide(in.substr(pos, stop - pos), ignored);
      });
      const std::size_t good_end = bad < starts.size() ? starts[bad] : end;
      if (good_end > pos && ToWide(in.substr(pos, good_end - pos), wide)) {
        AppendUtf8FromWide(out, wide);
      }
      return good_end;
    }
    return pos;
  }

  std::size_t Encode(std::string_view in, std::string& out) {
    std::size_t pos = 0;
    std::vector<std::size_t> starts;  // where each UTF-16 unit's character starts in `in`
    while (pos < in.size()) {
      std::wstring wide;
      starts.clear();
      std::size_t end = pos;
      while (end < in.size() && end - pos < kBlockBytes) {
        char32_t cp = 0;
        const std::size_t length = Utf8CharacterAt(in.substr(end), cp);
        if (length == 0) break;  // not UTF-8: the conversion stops here
        const std::size_t before = wide.size();
        AppendWide(wide, cp);
        starts.insert(starts.end(), wide.size() - before, end);
        end += length;
      }
      if (wide.empty()) return pos;
      const std::optional<std::size_t> lacking = FirstLacking(wide);
      if (!lacking) {
        AppendEncoded(wide, out);
        pos = end;
        continue;
      }
      AppendEncoded(std::wstring_view(wide).substr(0, *lacking), out);
      return starts[*lacking];
    }
    return pos;
  }

 private:
  void BuildSingleByteTables() {
    for (unsigned b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      wchar_t unit = 0;
      const DWORD flags = error_flags_ ? MB_ERR_INVALID_CHARS : 0;
      if (MultiByteToWideChar(code_page_, flags, &byte, 1, &unit, 1) != 1) continue;
      decoded_[b] = unit;
      encoded_.try_emplace(unit, static_cast<unsigned char>(b));
    }
  }

  std::size_t DecodeSingleByte(std::string_view in, std::string& out) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      const std::optional<wchar_t>& unit = decoded_[static_cast<unsigned char>(in[i])];
      if (!unit) return i;
      AppendUtf8Bytes(out, static_cast<char16_t>(*unit));
    }
    return in.size();
  }

  // The length of the character at the start of `bytes`, 0 when none of the
  // code page's lengths makes one.
  std::size_t CharacterLength(std::string_view bytes) const {
    if (code_page_ == CP_UTF8) {
      char32_t ignored = 0;
      return Utf8CharacterAt(bytes, ignored);
    }
    if (has_lead_table_ && max_char_size_ == 2) {
      const std::size_t length = lead_[static_cast<unsigned char>(bytes[0])] ? 2 : 1;
      return length <= bytes.size() ? length : 0;
    }
    for (std::size_t length = 1; length <= max_char_size_ && length <= bytes.size(); ++length) {
      std::wstring ignored;
      if (ToWide(bytes.substr(0, length), ignored)) return length;
    }
    return 0;
  }

  bool ToWide(std::string_view bytes, std::wstring& wide) const {
    const DWORD flags = error_flags_ ? MB_ERR_INVALID_CHARS : 0;
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(code_page_, flags, bytes.data(), size, nullptr, 0);
    if (length <= 0) return false;
    wide.assign(static_cast<std::size_t>(length), L'\0');
    return MultiByteToWideChar(code_page_, flags, bytes.data(), size, wide.data(), length) ==
           length;
  }

  // The bytes of `wide` in the code page, and whether each character had
  // an exact equivalent there.
  bool FromWide(std::wstring_view wide, std::string* bytes) const {
    if (max_char_size_ == 1) {
      for (wchar_t unit : wide) {
        const auto it = encoded_.find(unit);
        if (it == encoded_.end()) return false;
        if (bytes) *bytes += static_cast<char>(it->second);
      }
      return true;
    }
    const int size = static_cast<int>(wide.size());
    const bool reports = error_flags_ && code_page_ != CP_UTF8 && code_page_ != 54936;
    const DWORD flags = reports ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL used_default = FALSE;
    BOOL* used = reports ? &used_default : nullptr;
    const int length =
        WideCharToMultiByte(code_page_, flags, wide.data(), size, nullptr, 0, nullptr, used);
    if (length <= 0 || used_default) return false;
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(code_page_, flags, wide.data(), size, converted.data(), length, nullptr,
                        nullptr);
    if (!reports && code_page_ != CP_UTF8 && code_page_ != 54936) {
      // No report from Windows: a character is kept when it comes back.
      std::wstring back;
      if (!ToWide(converted, back) || back != wide) return false;
    }
    if (bytes) *bytes += converted;
    return true;
  }

  // The index of the first UTF-16 unit whose character the code page lacks.
  std::optional<std::size_t> FirstLacking(std::wstring_view wide) const {
    if (FromWide(wide, nullptr)) return std::nullopt;
    // Never inside a surrogate pair: a prefix ending on a high surrogate
    // counts with its low one.
    const std::size_t first = FirstFailing(wide.size(), [&](std::size_t i) {
      std::size_t stop = i + 1;
      if (stop < wide.size() && wide[stop] >= 0xDC00 && wide[stop] <= 0xDFFF) ++stop;
      return !FromWide(wide.substr(0, stop), nullptr);
    });
    return std::min(first, wide.size() - 1);
  }

  void AppendEncoded(std::wstring_view wide, std::string& out) const {
    if (!wide.empty()) FromWide(wide, &out);
  }

  UINT code_page_;
  bool error_flags_;
  UINT max_char_size_ = 1;
  bool has_lead_table_ = false;
  std::array<bool, 256> lead_{};
  std::array<std::optional<wchar_t>, 256> decoded_{};
  std::unordered_map<wchar_t, unsigned char> encoded_;
};

struct WindowsConverter {
  CodePageConverter code_page;
  CharsetConverter::Direction direction;
};

WindowsConverter& State(void* handle) {
  return *static_cast<WindowsConverter*>(handle);
}

}  // namespace

std::unique_ptr<CharsetConverter> CharsetConverter::Open(std::string_view charset,
                                                         Direction direction) {
  const std::optional<UINT> code_page = CodePageOf(charset);
  if (!code_page || !IsValidCodePage(*code_page)) return nullptr;
  CPINFOEXW info{};
  if (!GetCPInfoExW(*code_page, 0, &info)) return nullptr;
  auto* state = new WindowsConverter{CodePageConverter(*code_page, info), direction};
  return std::unique_ptr<CharsetConverter>(new CharsetConverter(state));
}

CharsetConverter::~CharsetConverter() {
  delete static_cast<WindowsConverter*>(handle_);
}

std::size_t CharsetConverter::Convert(std::string_view in, std::string& out) {
  WindowsConverter& state = State(handle_);
  return state.direction == Direction::FromCharset ? state.code_page.Decode(in, out)
                                                   : state.code_page.Encode(in, out);
}

// Each conversion above is complete in itself: a stateful code page is back
// in its initial state at the end of every call, so nothing is left to add.
void CharsetConverter::Finish(std::string& /*out*/) {}

}  // namespace vellicor

#include "text/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/ascii.h"
#include "text/charset_converter.h"
#include "text/code_page.h"

namespace vellicor {
namespace {

constexpr int kWindows1252CodePage = 1252;

// Longest control word and parameter the reader takes in; longer runs of
// letters or digits are read over but not kept, so garbage cannot make a
// word or a number grow without bound.
constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxParameterDigits = 10;

enum class Action {
  Ignore,
  LineEnd,
  Cell,
  Row,
  Character,       // `value` is the code point written
  SkipGroup,       // a destination whose text is not part of the document
  FontTable,       // the font table: read for the fonts' code pages
  Unicode,         // \uN
  UnicodeSkip,     // \ucN
  AnsiCodePage,    // \ansicpgN
  CharsetDefault,  // \ansi, \mac, \pc, \pca: `value` is the code page
  Font,            // \fN
  DefaultFont,     // \deffN
  FontCharset,     // \fcharsetN
  FontCodePage,    // \cpgN
  Plain,           // \plain: back to the default font
  Binary,          // \binN: N bytes of binary data follow
  ListText,        // \listtext, \pntext: the number or bullet of a list item
};

struct WordEntry {
  std::string_view word;
  Action action;
  char32_t value = 0;
};

// Sorted by word for binary search.
constexpr WordEntry kWords[] = {
    {"aftncn", Action::SkipGroup},
    {"aftnsep", Action::SkipGroup},
    {"aftnsepc", Action::SkipGroup},
    {"annotation", Action::SkipGroup},
    {"ansi", Action::CharsetDefault, 1252},
    {"ansicpg", Action::AnsiCodePage},
    {"atnauthor", Action::SkipGroup},
    {"atndate", Action::SkipGroup},
    {"atnid", Action::SkipGroup},
    {"atnref", Action::SkipGroup},
    {"bin", Action::Binary},
    {"bkmkend", Action::SkipGroup},
    {"bkmkstart", Action::SkipGroup},
    {"bullet", Action::Character, 0x2022},
    {"cell", Action::Cell},
    {"colortbl", Action::SkipGroup},
    {"comment", Action::SkipGroup},
    {"cpg", Action::FontCodePage},
    {"datastore", Action::SkipGroup},
    {"deff", Action::DefaultFont},
    {"do", Action::SkipGroup},
    {"docvar", Action::SkipGroup},
    {"emdash", Action::Character, 0x2014},
    {"emspace", Action::Character, 0x2003},
    {"endash", Action::Character, 0x2013},
    {"enspace", Action::Character, 0x2002},
    {"f", Action::Font},
    {"fcharset", Action::FontCharset},
    {"filetbl", Action::SkipGroup},
    {"fldinst", Action::SkipGroup},
    {"fonttbl", Action::FontTable},
    {"footer", Action::SkipGroup},
    {"footerf", Action::SkipGroup},
    {"footerl", Action::SkipGroup},
    {"footerr", Action::SkipGroup},
    {"footnote", Action::SkipGroup},
    {"ftncn", Action::SkipGroup},
    {"ftnsep", Action::SkipGroup},
    {"ftnsepc", Action::SkipGroup},
    {"generator", Action::SkipGroup},
    {"header", Action::SkipGroup},
    {"headerf", Action::SkipGroup},
    {"headerl", Action::SkipGroup},
    {"headerr", Action::SkipGroup},
    {"info", Action::SkipGroup},
    {"latentstyles", Action::SkipGroup},
    {"ldblquote", Action::Character, 0x201C},
    {"line", Action::LineEnd},
    {"listoverridetable", Action::SkipGroup},
    {"listpicture", Action::SkipGroup},
    {"listtable", Action::SkipGroup},
    {"listtext", Action::ListText},
    {"lquote", Action::Character, 0x2018},
    {"ltrmark", Action::Character, 0x200E},
    {"mac", Action::CharsetDefault, 10000},
    {"nestcell", Action::Cell},
    {"nestrow", Action::Row},
    {"nonshppict", Action::SkipGroup},
    {"object", Action::SkipGroup},
    {"page", Action::LineEnd},
    {"par", Action::LineEnd},
    {"pc", Action::CharsetDefault, 437},
    {"pca", Action::CharsetDefault, 850},
    {"pgdsctbl", Action::SkipGroup},
    {"pict", Action::SkipGroup},
    {"plain", Action::Plain},
    {"pn", Action::SkipGroup},
    {"pntext", Action::ListText},
    {"private", Action::SkipGroup},
    {"protusertbl", Action::SkipGroup},
    {"qmspace", Action::Character, 0x2005},
    {"rdblquote", Action::Character, 0x201D},
    {"revtbl", Action::SkipGroup},
    {"row", Action::Row},
    {"rquote", Action::Character, 0x2019},
    {"rsidtbl", Action::SkipGroup},
    {"rtlmark", Action::Character, 0x200F},
    {"sect", Action::LineEnd},
    {"stylesheet", Action::SkipGroup},
    {"tab", Action::Character, '\t'},
    {"tc", Action::SkipGroup},
    {"template", Action::SkipGroup},
    {"themedata", Action::SkipGroup},
    {"u", Action::Unicode},
    {"uc", Action::UnicodeSkip},
    {"userprops", Action::SkipGroup},
    {"xe", Action::SkipGroup},
    {"xmlnstbl", Action::SkipGroup},
    {"zwbo", Action::Character, 0x200B},
    {"zwj", Action::Character, 0x200D},
    {"zwnj", Action::Character, 0x200C},
};

static_assert(std::is_sorted(std::begin(kWords), std::end(kWords),
                             [](const WordEntry& a, const WordEntry& b) {
                               return a.word < b.word;
                             }));

const WordEntry* FindWord(std::string_view word) {
  const auto* it =
      std::lower_bound(std::begin(kWords), std::end(kWords), word,
                       [](const WordEntry& e, std::string_view w) { return e.word < w; });
  return it != std::end(kWords) && it->word == word ? it : nullptr;
}

// The Windows code page of a font character set (\fcharsetN); 0 for the
// character sets that mean "the document's code page".
int CodePageOfFontCharset(int charset) {
  switch (charset) {
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      return 0;
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What a group changes and its subgroups inherit.
struct GroupState {
  int unicode_skip = 1;     // \ucN: characters that stand in for each \uN
  int font = -1;            // \fN; -1 is the default font
  bool skipped = false;     // inside a destination whose text is dropped
  bool font_table = false;  // inside the font table
  // Where the text of a list number (\listtext, \pntext) opened by this very
  // group starts in the output; npos when the group opened none.
  std::size_t list_text_start = std::string::npos;

  friend bool operator==(const GroupState&, const GroupState&) = default;
};

// The states of the open groups, innermost last. Nested groups with the same
// state share one entry that counts them, so a file of many unclosed "{"
// costs no memory per brace; only a group that changes something gets an
// entry of its own.
class GroupStack {
 public:
  bool Empty() const { return runs_.empty(); }

  // The innermost group's state; outside every group, the document's.
  const GroupState& Top() const { return runs_.empty() ? outside_ : runs_.back().state; }

  // Opens a group, which inherits everything but an open list text.
  void Open() {
    GroupState state = Top();
    state.list_text_start = std::string::npos;
    if (!runs_.empty() && runs_.back().state == state) {
      ++runs_.back().depth;
    } else {
      runs_.push_back({state, 1});
    }
  }

  // Closes the innermost group (there must be one) and returns its state.
  GroupState Close() {
    const GroupState closing = runs_.back().state;
    if (--runs_.back().depth == 0) runs_.pop_back();
    return closing;
  }

  // Gives the innermost group `state`, taking it out of an entry it shares.
  void Set(const GroupState& state) {
    if (state == Top()) return;
    if (runs_.empty()) {
      outside_ = state;
    } else if (runs_.back().depth > 1) {
      --runs_.back().depth;
      runs_.push_back({state, 1});
    } else {
      runs_.back().state = state;
    }
  }

 private:
  struct Run {
    GroupState state;
    std::size_t depth;  // how many nested groups have this state
  };
  std::vector<Run> runs_;
  GroupState outside_;
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : in_(rtf) {}

  DecodedText Read() {
    out_.reserve(in_.size() / 2);
    while (pos_ < in_.size() && !finished_) Step();
    FlushBytes();
    FlushSurrogate();
    TextEncoding encoding{std::string(kWindows1252), false};
    if (ansi_code_page_ != kWindows1252CodePage && Converter(ansi_code_page_) != nullptr) {
      encoding = EncodingOfCharset(CharsetOfCodePage(ansi_code_page_));
    }
    return {std::move(out_), std::move(encoding)};
  }

 private:
  const GroupState& State() const { return groups_.Top(); }

  void Step() {
    const char c = in_[pos_];
    if (c == '{') {
      ++pos_;
      FlushBytes();
      groups_.Open();
      chars_to_skip_ = 0;
    } else if (c == '}') {
      ++pos_;
      FlushBytes();
      chars_to_skip_ = 0;
      if (groups_.Empty()) return;
      DropBlankListText(groups_.Close());
      // The document ends with its outermost group; what follows is not part
      // of it.
      if (groups_.Empty()) finished_ = true;
    } else if (c == '\\') {
      ReadControl();
    } else if (c == '\r' || c == '\n') {
      ++pos_;  // line ends in RTF source are not text
    } else {
      ++pos_;
      TextByte(static_cast<unsigned char>(c));
    }
  }

  // Counts one character against a pending \uN fallback; true when this
  // character is the fallback and must be dropped.
  bool SkipsFallback() {
    if (chars_to_skip_ == 0) return false;
    --chars_to_skip_;
    return true;
  }

  void TextByte(unsigned char byte) {
    if (State().skipped || SkipsFallback()) return;
    if (byte >= 0x80) {
      AddByte(byte);
    } else if (byte == '\t') {
      Emit('\t');
    } else if (byte >= 0x20) {
      Emit(byte);
    }
    // Other control bytes are noise in RTF and dropped.
  }

  void ReadControl() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (IsAsciiLetter(c)) {
      ReadControlWord();
    } else if (c == '\'') {
      ++pos_;
      ReadHexByte();
    } else {
      ++pos_;
      ControlSymbol(c);
    }
  }

  void ReadHexByte() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      const int digit = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
      if (digit < 0) return;  // a truncated escape stands for nothing
      value = value * 16 + digit;
      ++pos_;
    }
    if (State().skipped || SkipsFallback()) return;
    AddByte(static_cast<unsigned char>(value));
  }

  void ControlSymbol(char c) {
    if (c == '\r' || c == '\n') {
      Word(*FindWord("par"), 0, false);
      return;
    }
    if (c == '*') {
      FlushBytes();
      GroupState state = State();
      state.skipped = true;  // a destination we may not know: leave it out
      groups_.Set(state);
      return;
    }
    if (State().skipped || SkipsFallback()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Emit(static_cast<unsigned char>(c));
        break;
      case '~':
        Emit(0x00A0);
        break;
      case '_':
        Emit(0x2011);
        break;
      default:
        break;  // \- optional hyphen, \| and \: formula and index marks
    }
  }

  void ReadControlWord() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsAsciiLetter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    bool negative = false;
    bool has_parameter = false;
    std::int64_t parameter = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        IsAsciiDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && IsAsciiDigit(in_[pos_])) {
      if (digits++ < kMaxParameterDigits) parameter = parameter * 10 + (in_[pos_] - '0');
      has_parameter = true;
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting space
    parameter = std::clamp<std::int64_t>(negative ? -parameter : parameter, INT32_MIN, INT32_MAX);

    const WordEntry* entry = word.size() <= kMaxWordLength ? FindWord(word) : nullptr;
    if (entry == nullptr) {
      if (!State().skipped) SkipsFallback();
      return;
    }
    Word(*entry, static_cast<int>(parameter), has_parameter);
  }

  void Word(const WordEntry& entry, int parameter, bool has_parameter) {
    GroupState state = State();
    ApplyWord(entry, parameter, has_parameter, state);
    groups_.Set(state);
  }

  // Does what a control word does; what it changes in the group's state goes
  // to `state`.
  void ApplyWord(const WordEntry& entry, int parameter, bool has_parameter, GroupState& state) {
    switch (entry.action) {
      case Action::Binary:
        // The data is raw bytes, never markup; an oversized count ends the
        // document rather than reading past it.
        pos_ += std::min<std::size_t>(std::max(parameter, 0), in_.size() - pos_);
        return;
      case Action::SkipGroup:
        FlushBytes();
        state.skipped = true;
        return;
      case Action::FontTable:
        FlushBytes();
        state.skipped = true;
        state.font_table = true;
        return;
      case Action::AnsiCodePage:
        if (has_parameter && parameter > 0) ansi_code_page_ = parameter;
        return;
      case Action::CharsetDefault:
        ansi_code_page_ = static_cast<int>(entry.value);
        return;
      case Action::DefaultFont:
        default_font_ = parameter;
        return;
      case Action::Font:
        FlushBytes();
        if (state.font_table) {
          font_being_defined_ = parameter;
        } else {
          state.font = parameter;
        }
        return;
      case Action::FontCharset:
        if (state.font_table)
          font_code_pages_[font_being_defined_] = CodePageOfFontCharset(parameter);
        return;
      case Action::FontCodePage:
        if (state.font_table && parameter > 0) font_code_pages_[font_being_defined_] = parameter;
        return;
      case Action::Plain:
        FlushBytes();
        state.font = -1;
        return;
      case Action::UnicodeSkip:
        state.unicode_skip = std::clamp(parameter, 0, 255);
        return;
      default:
        break;
    }
    if (state.skipped) return;
    switch (entry.action) {
      case Action::Unicode:
        if (!has_parameter) return;  // no character, so no fallback either
        UnicodeCharacter(parameter);
        chars_to_skip_ = state.unicode_skip;
        return;
      case Action::LineEnd:
        // Breaks never stand in for a \u character, so none is lost to a
        // writer that left out the fallback.
        chars_to_skip_ = 0;
        EmitLineEnd();
        paragraph_end_ = out_.size();
        return;
      case Action::ListText:
        FlushBytes();
        FlushSurrogate();
        state.list_text_start = out_.size();
        return;
      case Action::Cell:
        chars_to_skip_ = 0;
        FlushBytes();
        FlushSurrogate();
        // A cell's last paragraph mark ends the cell, not a line of it.
        if (out_.size() == paragraph_end_ && out_.ends_with("\r\n")) out_.resize(out_.size() - 2);
        Emit('\t');
        cell_end_ = out_.size();
        return;
      case Action::Row:
        chars_to_skip_ = 0;
        FlushBytes();
        FlushSurrogate();
        if (out_.size() == cell_end_ && out_.ends_with('\t'))
          out_.pop_back();  // the last cell's TAB
        EmitLineEnd();
        return;
      case Action::Character:
        if (SkipsFallback()) return;
        Emit(entry.value);
        return;
      default:
        if (SkipsFallback()) return;
        return;
    }
  }

  // \uN: a signed 16-bit value (negative N counts from 65536), surrogate
  // pairs as two of them.
  void UnicodeCharacter(int n) {
    FlushBytes();
    char32_t value = n < 0 ? static_cast<char32_t>(n + 65536) : static_cast<char32_t>(n);
    if (n < -65536 || value > 0x10FFFF) value = kReplacementCharacter;
    if (value == 0) return;
    if (value >= 0xD800 && value <= 0xDBFF) {
      FlushSurrogate();
      high_surrogate_ = value;
      return;
    }
    if (value >= 0xDC00 && value <= 0xDFFF) {
      if (high_surrogate_ != 0) {
        const char32_t pair = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (value - 0xDC00);
        high_surrogate_ = 0;
        AppendUtf8(out_, pair);
      } else {
        Emit(kReplacementCharacter);
      }
      return;
    }
    Emit(value);
  }

  // Word processors write the number of every list item as list text, and
  // an item without a visible number (a heading in an outline list) as a
  // lone TAB; only list text that shows something is kept. The check looks
  // at short list texts only, so nested list groups cannot make it
  // quadratic.
  void DropBlankListText(const GroupState& closing) {
    constexpr std::size_t kLongestBlankListText = 64;
    if (closing.list_text_start == std::string::npos) return;
    FlushBytes();
    FlushSurrogate();
    const std::size_t start = closing.list_text_start;
    if (start > out_.size() || out_.size() - start > kLongestBlankListText) return;
    if (out_.find_first_not_of(" \t", start) == std::string::npos) out_.resize(start);
  }

  void FlushSurrogate() {
    if (high_surrogate_ == 0) return;
    high_surrogate_ = 0;
    AppendUtf8(out_, kReplacementCharacter);
  }

  void EmitLineEnd() {
    FlushBytes();
    FlushSurrogate();
    out_ += "\r\n";
  }

  void Emit(char32_t code_point) {
    FlushBytes();
    FlushSurrogate();
    AppendUtf8(out_, code_point);
  }

  int CurrentCodePage() {
    const int font = State().font >= 0 ? State().font : default_font_;
    const auto it = font_code_pages_.find(font);
    return it != font_code_pages_.end() && it->second != 0 ? it->second : ansi_code_page_;
  }

  // Bytes of the code page (\'hh escapes and 8-bit characters) are collected
  // until something else comes, so a double-byte character written as two
  // escapes decodes as one.
  void AddByte(unsigned char byte) {
    const int code_page = CurrentCodePage();
    if (!bytes_.empty() && code_page != bytes_code_page_) FlushBytes();
    FlushSurrogate();
    bytes_code_page_ = code_page;
    bytes_ += static_cast<char>(byte);
  }

  void FlushBytes() {
    if (bytes_.empty()) return;
    const std::string_view bytes = bytes_;
    CharsetConverter* converter =
        bytes_code_page_ == kWindows1252CodePage ? nullptr : Converter(bytes_code_page_);
    if (converter == nullptr) {
      out_ += DecodeWindows1252(bytes);
    } else {
      AppendDecoded(bytes, *converter, out_);
    }
    bytes_.clear();
  }

  // The converter from a code page, opened once per code page; null when the
  // system does not know it, and bytes are then read as Windows-1252.
  CharsetConverter* Converter(int code_page) {
    auto [it, inserted] = converters_.try_emplace(code_page);
    if (inserted) {
      it->second = CharsetConverter::Open(CharsetOfCodePage(code_page),
                                          CharsetConverter::Direction::FromCharset);
    }
    return it->second.get();
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  std::string out_;
  GroupStack groups_;
  int chars_to_skip_ = 0;
  char32_t high_surrogate_ = 0;
  std::size_t cell_end_ = std::string::npos;       // output size right after a \cell's TAB
  std::size_t paragraph_end_ = std::string::npos;  // output size right after a break
  int ansi_code_page_ = kWindows1252CodePage;
  int default_font_ = 0;
  int font_being_defined_ = -1;
  std::unordered_map<int, int> font_code_pages_;
  std::map<int, std::unique_ptr<CharsetConverter>> converters_;
  std::string bytes_;
  int bytes_code_page_ = kWindows1252CodePage;
};

}  // namespace

bool LooksLikeRtf(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start).starts_with("{\\rtf");
}

DecodedText ReadRtf(std::string_view rtf) {
  return RtfReader(rtf).Read();
}

}  // namespace vellicor

#include "engine/smart_punctuation.h"

#include <array>

#include "text/ascii.h"
#include "text/text_encoding.h"

namespace vellicor {
namespace {

// The marks written, each as a character (UTF-8) and as a named entity.
enum Mark { kOpenDouble, kCloseDouble, kOpenSingle, kCloseSingle, kEnDash, kEmDash, kEllipsis };

struct MarkSpellings {
  std::string_view character;
  std::string_view entity;
};

constexpr std::array<MarkSpellings, 7> kMarks = {{
    {"\xE2\x80\x9C", "&ldquo;"},
    {"\xE2\x80\x9D", "&rdquo;"},
    {"\xE2\x80\x98", "&lsquo;"},
    {"\xE2\x80\x99", "&rsquo;"},
    {"\xE2\x80\x93", "&ndash;"},
    {"\xE2\x80\x94", "&mdash;"},
    {"\xE2\x80\xA6", "&hellip;"},
}};

// What stands before the current position, as far as a quote cares: a line
// start or a blank, something after which a quote opens (a bracket, an
// opening quote, a dash), or anything else.
enum class Before { kBlank, kOpener, kOther };

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A letter or digit, or a byte of a character beyond ASCII (a letter of most
// scripts): what a word is made of for the dashes.
bool IsWordByte(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || static_cast<unsigned char>(c) >= 0x80;
}

// The characters beyond ASCII that count as a blank or an opener before a
// quote: the no-break space, the opening quotes and the dashes.
Before KindOfCharacter(std::string_view c) {
  if (c == "\xC2\xA0") return Before::kBlank;
  for (Mark m : {kOpenDouble, kOpenSingle, kEnDash, kEmDash}) {
    if (c == kMarks[m].character) return Before::kOpener;
  }
  return Before::kOther;
}

// The ASCII bytes that no rule looks at and that leave "something else"
// before what follows.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int b = 0x21; b < 0x80; ++b) plain[b] = true;
  for (unsigned char special : std::string_view("\"'-.<&([{")) plain[special] = false;
  return plain;
}();

// The length of a UTF-8 sequence from its lead byte (1 for anything else).
std::size_t SequenceLength(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// The entity at `at` ("&" name ";", the name at most a few letters, digits
// or "#"), or empty.
std::string_view EntityAt(std::string_view text, std::size_t at) {
  constexpr std::size_t kLongestName = 10;
  for (std::size_t i = at + 1; i < text.size() && i <= at + kLongestName + 1; ++i) {
    const char c = text[i];
    if (c == ';') return i > at + 1 ? text.substr(at, i + 1 - at) : std::string_view();
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '#') return {};
  }
  return {};
}

bool IsDoubleQuoteEntity(std::string_view e) {
  return e == "&quot;" || e == "&#34;" || e == "&#x22;" || e == "&#X22;";
}

bool IsSingleQuoteEntity(std::string_view e) {
  return e == "&apos;" || e == "&#39;" || e == "&#x27;" || e == "&#X27;";
}

bool IsBlankEntity(std::string_view e) {
  return e == "&nbsp;" || e == "&#160;";
}

// True when `word` is (or holds) an address.
bool IsAddressWord(std::string_view word) {
  return word.find("://") != std::string_view::npos || word.find('@') != std::string_view::npos ||
         word.find("www.") != std::string_view::npos;
}

class Smartener {
 public:
  Smartener(std::string_view text, const TagSet& tags, PunctuationSpelling spelling,
            CheckPoint check)
      : text_(text),
        tags_(tags),
        link_open_("<" + tags.LinkOpenWords),
        entities_(spelling == PunctuationSpelling::kNamedEntities),
        check_(check) {}

  std::string Run() {
    out_.reserve(text_.size() + text_.size() / 16);
    std::size_t at = 0;
    while (at < text_.size()) {
      if (check_.Reached(at)) return std::move(out_);
      if (before_ == Before::kBlank) {
        const std::size_t word_end = WordEnd(at);
        if (word_end > at && IsAddressWord(text_.substr(at, word_end - at))) {
          if (check_.Append(out_, text_.substr(at, word_end - at))) return std::move(out_);
          before_ = Before::kOther;
          at = word_end;
          continue;
        }
      }
      at = Step(at);
    }
    return std::move(out_);
  }

 private:
  // Where the word at `at` ends: at a blank, a line end, or a tag.
  std::size_t WordEnd(std::size_t at) const {
    std::size_t end = at;
    while (end < text_.size() && !IsBlank(text_[end]) && text_[end] != '<') ++end;
    return end;
  }

  // Where the line holding `at` ends (its CR or LF, or the end of the text).
  // Remembered, so that a line full of tags is searched to its end once.
  std::size_t LineEnd(std::size_t at) {
    if (at >= line_end_ || at < line_start_) {
      line_start_ = at;
      line_end_ = text_.find_first_of("\r\n", at);
      if (line_end_ == std::string_view::npos) line_end_ = text_.size();
      link_close_missing_ = false;
    }
    return line_end_;
  }

  void Put(Mark m) { out_ += entities_ ? kMarks[m].entity : kMarks[m].character; }

  // Handles what stands at `at` and returns where to go on.
  std::size_t Step(std::size_t at) {
    const char c = text_[at];
    switch (c) {
      case '"':
        Quote(kOpenDouble, kCloseDouble);
        return at + 1;
      case '\'':
        return SingleQuote(at + 1);
      case '-':
        return Hyphens(at);
      case '.':
        return FullStops(at);
      case '<':
        return Tag(at);
      case '&':
        return Entity(at);
      case '(':
      case '[':
      case '{':
        out_ += c;
        before_ = Before::kOpener;
        return at + 1;
      default:
        break;
    }
    if (IsBlank(c)) {
      out_ += c;
      before_ = Before::kBlank;
      return at + 1;
    }
    if (static_cast<unsigned char>(c) < 0x80) return PlainRun(at);
    // A character beyond ASCII goes out whole: its lead byte and the
    // continuation bytes that follow it (never a line end, in broken text).
    std::size_t length = 1;
    while (length < SequenceLength(c) && at + length < text_.size() &&
           (static_cast<unsigned char>(text_[at + length]) & 0xC0) == 0x80) {
      ++length;
    }
    const std::string_view character = text_.substr(at, length);
    out_ += character;
    before_ = length > 1 ? KindOfCharacter(character) : Before::kOther;
    return at + length;
  }

  // A run of ASCII characters that no rule looks at goes out in one piece.
  std::size_t PlainRun(std::size_t at) {
    std::size_t end = at + 1;
    while (end < text_.size() && kPlain[static_cast<unsigned char>(text_[end])]) ++end;
    out_.append(text_, at, end - at);
    before_ = Before::kOther;
    return end;
  }

  void Quote(Mark opening, Mark closing) {
    const bool opens = before_ != Before::kOther;
    Put(opens ? opening : closing);
    before_ = opens ? Before::kOpener : Before::kOther;
  }

  // A single quote that ends before `next`: an apostrophe before a decade
  // ("'90s"), otherwise as a double quote.
  std::size_t SingleQuote(std::size_t next) {
    const std::string_view rest = text_.substr(next);
    if (before_ != Before::kOther && rest.size() >= 3 && IsAsciiDigit(rest[0]) &&
        IsAsciiDigit(rest[1]) && rest[2] == 's') {
      Put(kCloseSingle);
      before_ = Before::kOther;
      return next;
    }
    Quote(kOpenSingle, kCloseSingle);
    return next;
  }

  std::size_t RunEnd(std::size_t at, char c) const {
    std::size_t end = at;
    while (end < text_.size() && text_[end] == c) ++end;
    return end;
  }

  // A run of two or three hyphens between two words, either directly
  // ("10--20") or with one blank on each side ("this -- that").
  bool StandsBetweenWords(std::size_t from, std::size_t to) const {
    const auto byte = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\n'; };
    const char left = from > 0 ? text_[from - 1] : '\n';
    const char right = byte(to);
    if (IsWordByte(left) && IsWordByte(right)) return true;
    if (left != ' ' || right != ' ' || from < 2) return false;
    const char far_left = text_[from - 2];
    const char far_right = byte(to + 1);
    return !IsBlank(far_left) && far_left != '-' && !IsBlank(far_right) && far_right != '-';
  }

  std::size_t Hyphens(std::size_t at) {
    const std::size_t end = RunEnd(at, '-');
    const std::size_t length = end - at;
    if ((length == 2 || length == 3) && StandsBetweenWords(at, end)) {
      Put(length == 2 ? kEnDash : kEmDash);
      before_ = Before::kOpener;
    } else {
      out_.append(text_, at, length);
      before_ = Before::kOther;
    }
    return end;
  }

  std::size_t FullStops(std::size_t at) {
    const std::size_t end = RunEnd(at, '.');
    if (end - at == 3) {
      Put(kEllipsis);
    } else {
      out_.append(text_, at, end - at);
    }
    before_ = Before::kOther;
    return end;
  }

  // A link goes out whole, and counts as a word; any other tag goes out up
  // to its ">" (or its line's end) and leaves what stood before it. A "<"
  // that starts no tag ("a < b") is an ordinary character.
  std::size_t Tag(std::size_t at) {
    const char next = at + 1 < text_.size() ? text_[at + 1] : ' ';
    if (!IsAsciiLetter(next) && next != '/' && next != '!' && next != '?') {
      out_ += '<';
      before_ = Before::kOther;
      return at + 1;
    }
    const std::size_t line_end = LineEnd(at);
    const std::string_view line = text_.substr(0, line_end);
    if (!link_close_missing_ && line.substr(at).starts_with(link_open_)) {
      const std::size_t close = line.find(tags_.LinkClose, at + link_open_.size());
      if (close != std::string_view::npos) {
        const std::size_t end = close + tags_.LinkClose.size();
        check_.Append(out_, text_.substr(at, end - at));
        before_ = Before::kOther;
        return end;
      }
      link_close_missing_ = true;
    }
    const std::size_t gt = line.find('>', at);
    const std::size_t end = gt == std::string_view::npos ? line_end : gt + 1;
    check_.Append(out_, text_.substr(at, end - at));
    return end;
  }

  std::size_t Entity(std::size_t at) {
    const std::string_view entity = EntityAt(text_, at);
    if (entity.empty()) {
      out_ += '&';
      before_ = Before::kOther;
      return at + 1;
    }
    const std::size_t next = at + entity.size();
    if (IsDoubleQuoteEntity(entity)) {
      Quote(kOpenDouble, kCloseDouble);
      return next;
    }
    if (IsSingleQuoteEntity(entity)) return SingleQuote(next);
    out_ += entity;
    before_ = IsBlankEntity(entity) ? Before::kBlank : Before::kOther;
    return next;
  }

  std::string_view text_;
  const TagSet& tags_;
  const std::string link_open_;
  const bool entities_;
  CheckPoint check_;
  std::string out_;
  Before before_ = Before::kBlank;  // the text begins at a line start
  std::size_t line_start_ = 0;
  std::size_t line_end_ = 0;
  bool link_close_missing_ = false;  // the line holds no link close after a link opening
};

}  // namespace

std::string SmartenPunctuation(std::string_view text, const TagSet& tags,
                               PunctuationSpelling spelling, CheckPoint check) {
  return Smartener(text, tags, spelling, check).Run();
}

bool HoldsNumber(std::string_view cell) {
  bool digit = false;
  for (char c : cell) {
    if (IsAsciiLetter(c)) return false;
    digit = digit || IsAsciiDigit(c);
  }
  return digit;
}

bool CharsetHoldsSmartPunctuation(std::string_view charset) {
  if (IsNoCharset(charset)) return true;
  std::string marks;
  for (const MarkSpellings& m : kMarks) marks += m.character;
  // A character the charset lacks comes back as a "&#N;" reference.
  return EncodeText(marks, EncodingOfCharset(charset)).find("&#") == std::string::npos;
}

}  // namespace vellicor

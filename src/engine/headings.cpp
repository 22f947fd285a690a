#include "engine/headings.h"

#include <algorithm>

#include "engine/lists.h"
#include "engine/rules_tabs.h"
#include "text/ascii.h"
#include "text/code_page.h"
#include "text/line_ends.h"

// The heading stage looks at each line with the line before it and the line
// after it, nothing further: so a text cut next to an empty line, or between
// two lines that neither rule looks beyond, gives the same headings piece by
// piece (LatestHeadingCut), which is how a streamed text keeps them.

namespace vellicor {
namespace {

// The longest heading, in characters shown: a longer line is a sentence.
constexpr std::size_t kMaxHeadingChars = 72;
// The shortest underline.
constexpr std::size_t kMinUnderline = 3;
// The most digits of one part of a section number: "2026 Changes" is a year.
constexpr std::size_t kMaxSectionDigits = 2;
// The deepest heading.
constexpr int kMaxLevel = 6;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

bool IsBlankLine(std::string_view line) {
  return Trimmed(line).empty();
}

// One line of the text: its bytes without the line end, and where the next
// line begins.
struct Line {
  std::string_view text;
  std::size_t next;
  bool ended;  // a CR LF follows
};

Line LineAt(std::string_view text, std::size_t pos) {
  const std::size_t end = text.find(kCrLf, pos);
  if (end == std::string_view::npos) return {text.substr(pos), text.size(), false};
  return {text.substr(pos, end - pos), end + kCrLf.size(), true};
}

// Calls `visit` with each character the reader sees in `html`: markup is left
// out, an entity is one character ('&'), a UTF-8 character is its lead byte.
template <typename Visit>
void ForEachShownCharacter(std::string_view html, Visit visit) {
  for (std::size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t close = html.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    } else if (c == '&') {
      const std::size_t semicolon = html.find(';', i);
      if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        i = semicolon;
        visit('&');
        continue;
      }
    } else if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
      continue;
    }
    visit(c);
  }
}

std::size_t ShownLength(std::string_view html) {
  std::size_t n = 0;
  ForEachShownCharacter(html, [&n](char) { ++n; });
  return n;
}

// The level a row of "=" (1) or "-" (2) underlines with, and its length; 0
// for any other line. Blanks around the row do not count.
int UnderlineLevel(std::string_view line, std::size_t* length = nullptr) {
  line = Trimmed(line);
  if (line.size() < kMinUnderline || (line.front() != '=' && line.front() != '-')) return 0;
  if (line.find_first_not_of(line.front()) != std::string_view::npos) return 0;
  if (length != nullptr) *length = line.size();
  return line.front() == '=' ? 1 : 2;
}

bool IsBulletedLine(std::string_view line) {
  static const std::string bullet = CharacterOfCode(149);
  line = Trimmed(line);
  return IsBulletLine(line, "*") || IsBulletLine(line, "-") || IsBulletLine(line, bullet);
}

// A line that may be a heading's text: something to read (a letter or a
// digit), short, and no run the rule stage would cut (it would take the
// closing word with it).
bool IsHeadingText(std::string_view line) {
  const std::string_view text = Trimmed(line);
  if (text.empty() || ShownLength(text) > kMaxHeadingChars || HoldsRuleRun(line)) return false;
  bool readable = false;
  ForEachShownCharacter(text, [&readable](char c) {
    readable = readable || IsAsciiAlnum(c) || (static_cast<unsigned char>(c) & 0x80) != 0;
  });
  return readable;
}

// The level of an underlined heading made of `line` and `row`, 0 when they
// make none.
int UnderlinedLevel(std::string_view line, std::string_view row) {
  std::size_t row_length = 0;
  const int level = UnderlineLevel(row, &row_length);
  if (level == 0 || !IsHeadingText(line) || IsBulletedLine(line) || UnderlineLevel(line) != 0) {
    return 0;
  }
  return 2 * row_length >= ShownLength(Trimmed(line)) ? level : 0;
}

// The depth of the section number `line` begins with, followed by a blank
// and a capital letter or a digit; 0 when it begins with none.
int SectionDepth(std::string_view line) {
  std::size_t i = 0;
  int depth = 0;
  for (;;) {
    const std::size_t digits_start = i;
    while (i < line.size() && IsAsciiDigit(line[i])) ++i;
    const std::size_t digits = i - digits_start;
    if (digits == 0 || digits > kMaxSectionDigits) return 0;
    ++depth;
    if (i + 1 < line.size() && line[i] == '.' && IsAsciiDigit(line[i + 1])) {
      ++i;
      continue;
    }
    break;
  }
  if (i < line.size() && line[i] == '.') ++i;
  if (i >= line.size() || line[i] != ' ') return 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i >= line.size()) return 0;
  const char first = line[i];
  if (!IsAsciiDigit(first) && !(first >= 'A' && first <= 'Z')) return 0;
  return std::min(depth, kMaxLevel);
}

// A section's name is no sentence and no list item: it holds no comma and
// ends with no full stop, colon or other sentence end.
bool ReadsLikeAName(std::string_view line) {
  const std::string_view text = Trimmed(line);
  constexpr std::string_view kSentenceEnds = ".:;!?";
  return text.find(',') == std::string_view::npos &&
         kSentenceEnds.find(text.back()) == std::string_view::npos;
}

int NumberedLevel(std::string_view line) {
  if (line.empty() || !IsAsciiDigit(line.front()) || !IsHeadingText(line) ||
      !ReadsLikeAName(line)) {
    return 0;
  }
  return SectionDepth(line);
}

void AppendHeading(std::string& out, int level, std::string_view line, const TagSet& tags,
                   PageHeadings& page) {
  const std::string_view text = Trimmed(line);
  const char digit = static_cast<char>('0' + level);
  out += '<';
  out += tags.HeadingTag;
  out += digit;
  out += ' ';
  out += tags.IdWord;
  out += "=\"";
  out += page.Add(level, text);
  out += "\">";
  out += text;
  out += "</";
  out += tags.HeadingTag;
  out += digit;
  out += '>';
}

// Where the line that ends just before `end` (at a CR LF) begins.
std::size_t StartOfLineBefore(std::string_view text, std::size_t end) {
  if (end < kCrLf.size()) return 0;
  const std::size_t before = end - kCrLf.size();
  if (before == 0) return 0;
  const std::size_t previous = text.rfind(kCrLf, before - 1);
  return previous == std::string_view::npos ? 0 : previous + kCrLf.size();
}

// True when a cut between line `a` and line `b` (with `c` after `b`, when
// it is known) changes no heading: see LatestHeadingCut.
bool CutChangesNoHeading(std::string_view a, std::string_view b,
                         const std::optional<std::string_view>& c) {
  if (IsBlankLine(a) || IsBlankLine(b)) return true;
  if (UnderlineLevel(b) != 0 || IsAsciiDigit(a.front()) || IsAsciiDigit(b.front())) return false;
  // `b` could be a heading above `c` at the start of a piece, but not after `a`.
  return UnderlineLevel(a) != 0 || (c && UnderlineLevel(*c) == 0);
}

// Appends `html` without its markup (what stands between "<" and ">").
void AppendWithoutMarkup(std::string& out, std::string_view html) {
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      const std::size_t close = html.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += html[i];
  }
}

}  // namespace

bool DetectsHeadings(const Settings& settings) {
  return settings.Headings || settings.Contents;
}

std::string PageHeadings::Add(int level, std::string_view html) {
  std::string id = UniqueId(HeadingIdBase(html));
  if (keep_list_) list_.push_back({level, id, std::string(html)});
  return id;
}

std::string PageHeadings::UniqueId(std::string base) {
  if (used_.insert(base).second) return base;
  int& next = next_suffix_.try_emplace(base, 2).first->second;
  std::string id;
  do {
    id = base + "-" + std::to_string(next++);
  } while (!used_.insert(id).second);
  return id;
}

std::optional<std::string_view> HeadingWindow::Add(std::string_view lines, bool last) {
  // Only a new line end makes a new place to cut.
  const std::size_t fresh = text_.empty() ? 0 : text_.size() - 1;
  text_ += lines;
  if (last) return std::string_view(text_);
  if (std::string_view(text_).substr(fresh).find(kCrLf) == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t cut = LatestHeadingCut(text_, floor_);
  if (cut == 0) return std::nullopt;
  return std::string_view(text_).substr(0, cut);
}

std::string HeadingIdBase(std::string_view html) {
  std::string id;
  bool gap = false;
  ForEachShownCharacter(html, [&](char c) {
    if (!IsAsciiAlnum(c)) {
      gap = !id.empty();
      return;
    }
    if (gap) id += '-';
    gap = false;
    id += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (id.empty()) return "section";
  if (IsAsciiDigit(id.front())) return "section-" + id;
  return id;
}

std::string DetectHeadings(std::string_view text, const TagSet& tags, PageHeadings& page,
                           CheckPoint check) {
  enum class Before { kBlank, kRow, kOther };
  std::string out;
  out.reserve(text.size() + 64);
  Before before = Before::kBlank;  // the start of the text counts as an empty line
  std::size_t pos = 0;
  std::size_t copied = 0;
  auto write = [&](int level, std::string_view line, bool ended) {
    if (check.Append(out, text.substr(copied, pos - copied))) return true;
    AppendHeading(out, level, line, tags, page);
    if (ended) out += kCrLf;
    return false;
  };
  while (pos < text.size()) {
    if (check.Reached(pos)) return out;
    const Line line = LineAt(text, pos);
    if (IsBlankLine(line.text)) {
      before = Before::kBlank;
      pos = line.next;
      continue;
    }
    const std::optional<Line> next = line.ended && line.next < text.size()
                                         ? std::optional(LineAt(text, line.next))
                                         : std::nullopt;
    if (before != Before::kOther && next) {
      if (const int level = UnderlinedLevel(line.text, next->text)) {
        if (write(level, line.text, next->ended)) return out;
        pos = copied = next->next;
        before = Before::kRow;
        continue;
      }
    }
    if (before == Before::kBlank && (!next || IsBlankLine(next->text))) {
      if (const int level = NumberedLevel(line.text)) {
        if (write(level, line.text, line.ended)) return out;
        pos = copied = line.next;
        before = Before::kOther;
        continue;
      }
    }
    before = UnderlineLevel(line.text) != 0 ? Before::kRow : Before::kOther;
    pos = line.next;
  }
  check.Append(out, text.substr(copied));
  return out;
}

// A cut between line A and line B (C after B) changes no heading when A or B
// is empty: an empty line is what the start and the end of a piece count as.
// Otherwise it changes none when B is no underline (of A), neither A nor B
// begins with a digit (A could end a piece as a numbered heading, B begin one)
// and B is no heading above C either, which it could be at the start of a
// piece but not after A (unless A is a row).
std::size_t LatestHeadingCut(std::string_view text, std::size_t& floor) {
  const std::size_t last_end = text.rfind(kCrLf);
  if (last_end == std::string_view::npos) return 0;
  const std::size_t end = last_end + kCrLf.size();
  const std::size_t last_line = StartOfLineBefore(text, end);
  std::size_t b = last_line;
  while (b > floor && b > 0) {
    const std::size_t a = StartOfLineBefore(text, b);
    const Line line_a = LineAt(text, a);
    const Line line_b = LineAt(text, b);
    std::optional<std::string_view> c;
    if (line_b.next < end) c = LineAt(text, line_b.next).text;
    if (CutChangesNoHeading(line_a.text, line_b.text, c)) return b;
    b = a;
  }
  // Only the last whole line's place may change its answer with more text.
  floor = std::max(floor, last_line > 0 ? last_line - 1 : 0);
  return 0;
}

std::string HeadingMark(const TagSet& tags) {
  return " " + tags.IdWord + "=\"";
}

HeadingLineFinder::HeadingLineFinder(std::string_view text, const TagSet& tags)
    : text_(text), tags_(tags), mark_(HeadingMark(tags)), marks_(text, mark_) {}

std::optional<HeadingLineFinder::Block> HeadingLineFinder::Next(std::size_t from) {
  const std::size_t opening = 1 + tags_.HeadingTag.size() + 1;  // "<", the tag, the digit
  for (std::size_t at = marks_.Next(from); at != std::string_view::npos; at = marks_.Next(at + 1)) {
    if (at < from + opening) continue;  // the line began before `from`
    const std::size_t begin = at - opening;
    const bool line_start = begin == 0 || (begin >= 2 && text_.substr(begin - 2, 2) == kCrLf);
    const char digit = text_[at - 1];
    if (!line_start || text_[begin] != '<' ||
        text_.substr(begin + 1, tags_.HeadingTag.size()) != tags_.HeadingTag || digit < '1' ||
        digit > '6') {
      continue;
    }
    const Line line = LineAt(text_, begin);
    const std::string closing = "</" + tags_.HeadingTag + digit + ">";
    if (line.text.ends_with(closing)) return Block{begin, line.next};
  }
  return std::nullopt;
}

std::string ContentsList(const std::vector<Heading>& headings, const TagSet& tags) {
  if (headings.empty()) return {};
  const std::string open_list = "<" + tags.UnorderedListTag + ">";
  const std::string close_list = "</" + tags.UnorderedListTag + ">";
  const std::string open_item = "<" + tags.ListItemTag + ">";
  const std::string close_item = "</" + tags.ListItemTag + ">";
  const std::string close_level = std::string(kCrLf) + close_list + std::string(kCrLf) + close_item;
  std::string out;
  std::vector<int> levels;  // the depth of each open list
  for (const Heading& heading : headings) {
    if (levels.empty() || heading.level > levels.back()) {
      if (!levels.empty()) out += kCrLf;
      out += open_list;
      levels.push_back(heading.level);
    } else {
      out += close_item;
      while (levels.size() > 1 && heading.level <= levels[levels.size() - 2]) {
        out += close_level;
        levels.pop_back();
      }
      levels.back() = heading.level;
    }
    out += kCrLf;
    out += open_item;
    out += '<';
    out += tags.LinkOpenWords;
    out += "=\"#";
    out += heading.id;
    out += "\">";
    // A link inside a link is no HTML: the heading's own links go, their
    // text stays.
    AppendWithoutMarkup(out, heading.html);
    out += tags.LinkClose;
  }
  out += close_item;
  for (std::size_t i = 1; i < levels.size(); ++i) out += close_level;
  out += kCrLf;
  out += close_list;
  return out;
}

}  // namespace vellicor

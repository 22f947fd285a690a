#include "engine/paragraphs.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <optional>

#include "engine/chunk_edges.h"
#include "engine/forward_finder.h"
#include "engine/headings.h"
#include "engine/list_block_finder.h"
#include "engine/progress.h"
#include "text/line_ends.h"

// The paragraph stage in two layers. FormatParagraphs cuts the text into
// stretches at list blocks and rule elements and copies those unchanged;
// every stretch in between goes to the block formatter of the detection mode
// (every line, empty rows, or TABs). All of it appends to one output string
// and walks the input with a cursor; positions that are searched for (list
// words, rules, empty rows) are remembered by forward finders, so nothing is
// scanned twice and the stage stays linear in the length of the text.

namespace vellicor {
namespace {

constexpr std::string_view kEmptyRow = "\r\n\r\n";

enum class DetectionMode { kEveryLine, kEmptyRows, kTabs };

bool InTextBlock(const EngineContext& ctx) {
  return ctx.run.ConversionMode == ConversionMode::TextBlock;
}

// Outside Text Block mode the settings decide, inside it the "Autodetect by"
// selector. A value that names no mode (only a hand-edited settings file can
// hold one) gets the default, empty rows.
DetectionMode ModeOf(const EngineContext& ctx) {
  if (InTextBlock(ctx)) {
    switch (ctx.run.AutodetectCombo) {
      case 0:
        return DetectionMode::kEveryLine;
      case 3:
        return DetectionMode::kTabs;
      default:
        return DetectionMode::kEmptyRows;  // 1 "Smart" formatting, 2 empty rows
    }
  }
  switch (ctx.settings.Detect) {
    case kDetectEveryLine:
      return DetectionMode::kEveryLine;
    case kDetectTabs:
      return DetectionMode::kTabs;
    default:
      return DetectionMode::kEmptyRows;
  }
}

// "Smart" formatting: line ends inside a paragraph become line breaks.
bool SmartBreaks(const EngineContext& ctx) {
  if (InTextBlock(ctx)) return ctx.run.AutodetectCombo == 1;
  return ctx.settings.Detect == kDetectEmptyRows && ctx.settings.FormatIntoP;
}

// The words the paragraph formatter writes, built once per block.
struct ParagraphWords {
  explicit ParagraphWords(const TagSet& tags)
      : open("<" + tags.ParagraphTag + ">"),
        close("</" + tags.ParagraphTag + ">"),
        empty(open + "&nbsp;" + close),
        line_break(tags.LineBreakElement) {}

  std::string open;
  std::string close;
  std::string empty;
  std::string_view line_break;
};

// The writers below return true when `check` says the conversion is being
// stopped; the caller then returns at once.

bool AppendBrokenLines(std::string& out, std::string_view t, std::string_view line_break,
                       bool active, CheckPoint& check) {
  if (!active) return check.Append(out, t);
  while (!t.empty()) {
    const std::size_t p = FindLineEnd(t);
    if (p == std::string_view::npos) break;
    if (check.Append(out, t.substr(0, p))) return true;
    if (t.size() > kCrLf.size()) {
      t.remove_prefix(p + kCrLf.size());
      out += line_break;
      out += kCrLf;
    } else {
      t = {};
    }
  }
  return check.Append(out, t);
}

// How a paragraph ends in a chunk: closed, open with the line end that ends
// the chunk (it goes on in the next chunk), or open in the middle of a line.
enum class ParagraphEnd { kClosed, kOpenAfterLine, kOpenInsideLine };

ParagraphEnd EndOfLastParagraph(const ChunkEdges& edges) {
  if (!edges.open_after) return ParagraphEnd::kClosed;
  return edges.inside_line_after ? ParagraphEnd::kOpenInsideLine : ParagraphEnd::kOpenAfterLine;
}

// One paragraph of `text`. `opened` when an earlier chunk wrote its opening
// word; when it goes on in the next chunk after a line end, the line end that
// ends `text` there is written as inside a paragraph, without the closing
// word; inside a line, nothing follows the text.
bool AppendParagraph(std::string& out, std::string_view text, const ParagraphWords& words,
                     bool smart, CheckPoint& check, bool opened = false,
                     ParagraphEnd end = ParagraphEnd::kClosed) {
  if (!opened) out += words.open;
  if (AppendBrokenLines(out, text, words.line_break, smart, check)) return true;
  if (end == ParagraphEnd::kOpenInsideLine) return false;
  if (end == ParagraphEnd::kOpenAfterLine) {
    if (smart) out += words.line_break;
    out += kCrLf;
  } else {
    out += words.close;
  }
  return false;
}

bool AppendEveryLine(std::string& out, std::string_view s, const ParagraphWords& words,
                     CheckPoint& check, const ChunkEdges& edges) {
  // A chunk that begins inside a line goes on with its paragraph.
  bool opened = edges.inside_line_before;
  while (!s.empty()) {
    if (check.Reached(s.data())) return true;
    const std::size_t p = FindLineEnd(s);
    if (p == std::string_view::npos) break;
    if (p == 0 && !opened) {
      out += words.empty;
      out += kCrLf;
    } else {
      if (!opened) out += words.open;
      if (check.Append(out, s.substr(0, p))) return true;
      out += words.close;
      out += kCrLf;
    }
    opened = false;
    s.remove_prefix(p + kCrLf.size());
  }
  if (!s.empty()) {
    if (!opened) out += words.open;
    if (check.Append(out, s)) return true;
    if (!edges.inside_line_after) out += words.close;
  }
  // The line end that closes the stretch: a chunk that ends inside it leaves
  // that to the chunk that ends it.
  if (!edges.open_after) out += kCrLf;
  return false;
}

// Only CR LF is a line end here. A lone CR is ordinary text: where the text
// begins with one it is not taken for the start of an empty row, so the text
// after it can neither be skipped nor dropped.
//
// A chunk that begins inside a paragraph (edges.open_before) begins with its
// text; one that ends inside it ends with a CR LF that is no empty row.
bool AppendEmptyRowParagraphs(std::string& out, std::string_view block, const ParagraphWords& words,
                              bool smart, CheckPoint& check, ChunkEdges& edges) {
  ForwardFinder rows(block, kEmptyRow);
  rows.Watch(check);
  std::string_view s = block;
  auto at = [&] { return block.size() - s.size(); };
  bool opened = edges.open_before;
  // The stretch an earlier chunk began with a line end left open goes on
  // here: an empty row in it, or its end, decides.
  if (edges.line_end_open_before) {
    using Choice = ChunkEdges::LineEndChoice;
    edges.line_end_choice = rows.Next(0) != std::string_view::npos ? Choice::kLineBreak
                            : edges.open_after                     ? Choice::kOpen
                                                                   : Choice::kDropped;
  }

  while (s.size() > kEmptyRow.size()) {
    if (check.Reached(s.data())) return true;
    const std::size_t row = rows.Next(at());
    if (row == std::string_view::npos) break;
    if (s.starts_with(kCrLf)) {
      while (s.starts_with(kEmptyRow)) {
        out += words.empty;
        out += kCrLf;
        s.remove_prefix(kEmptyRow.size());
      }
      if (s.starts_with(kCrLf)) {
        out += words.line_break;
        out += kCrLf;
        s.remove_prefix(kCrLf.size());
      }
    } else {
      if (AppendParagraph(out, s.substr(0, row - at()), words, smart, check, opened)) return true;
      opened = false;
      out += kCrLf;
      s.remove_prefix(row - at() + kEmptyRow.size());
      // A single line end before the last paragraph is a line break of its
      // own; the next empty row, if any, is already known to the finder.
      if (s.starts_with(kCrLf) && rows.Next(at()) == std::string_view::npos) {
        out += words.line_break;
        out += kCrLf;
        s.remove_prefix(kCrLf.size());
      }
    }
  }

  // The last paragraph carries no CR LF after its closing word.
  if (s.starts_with(kCrLf)) {
    // A stretch that begins with a single line end and holds no empty row
    // drops that line end; with an empty row further on it would become a
    // line break. Which one is known only at the stretch's end.
    if (edges.open_after) {
      const std::string_view rest = s.substr(kCrLf.size());
      if (!edges.may_leave_line_end_open || rest.empty() || rest.front() == '\r') {
        edges.refused = true;
        return false;
      }
      // Written as if dropped; a line break goes at line_end_at if an empty
      // row follows in the stretch.
      edges.line_end_open_after = true;
      edges.line_end_at = out.size();
      return AppendParagraph(out, rest.ends_with(kCrLf) ? rest.substr(0, rest.size() - 2) : rest,
                             words, smart, check, false, EndOfLastParagraph(edges));
    }
    s.remove_prefix(kCrLf.size());
    if (s.empty()) return false;
    if (s == kCrLf) {
      out += words.empty;
      return false;
    }
  }
  if (s.empty()) return false;
  if (s.ends_with(kCrLf)) s.remove_suffix(kCrLf.size());
  return AppendParagraph(out, s, words, smart, check, opened, EndOfLastParagraph(edges));
}

// A chunk that begins inside a paragraph continues its text up to the first
// TAB; the text before it is never too short to look for one. A lone TAB at
// the very end of the text is a paragraph's text, not a separator: a chunk
// that ends inside a line (between two TABs, say) is not the text's end.
bool AppendTabParagraphs(std::string& out, std::string_view s, const ParagraphWords& words,
                         CheckPoint& check, const ChunkEdges& edges) {
  bool opened = edges.open_before;
  while (opened || edges.inside_line_after ? !s.empty() : s.size() > 1) {
    if (check.Reached(s.data())) return true;
    const std::size_t p = s.find('\t');
    if (p == std::string_view::npos) break;
    if (opened) {
      if (check.Append(out, s.substr(0, p))) return true;
      out += words.close;
      opened = false;
    } else if (p == 0) {
      out += words.empty;
    } else {
      out += words.open;
      out += '\t';
      if (check.Append(out, s.substr(0, p))) return true;
      out += words.close;
    }
    out += kCrLf;
    s.remove_prefix(p + 1);
  }
  if (!s.empty()) {
    if (!opened) {
      out += words.open;
      out += '\t';
    }
    if (check.Append(out, s)) return true;
    if (!edges.open_after) out += words.close;
  }
  return false;
}

bool AppendParagraphBlock(std::string& out, std::string_view stretch, const EngineContext& ctx,
                          CheckPoint& check, ChunkEdges& edges) {
  const ParagraphWords words(ctx.run.Tags);
  switch (ModeOf(ctx)) {
    case DetectionMode::kEveryLine:
      return AppendEveryLine(out, stretch, words, check, edges);
    case DetectionMode::kTabs:
      return AppendTabParagraphs(out, stretch, words, check, edges);
    case DetectionMode::kEmptyRows:
      break;
  }
  return AppendEmptyRowParagraphs(out, stretch, words, SmartBreaks(ctx), check, edges);
}

// The stretch before a heading, without the empty lines that only set the
// heading apart: every line end at its end goes, except that under empty-row
// detection a stretch keeps one empty row (it ends a paragraph just as the
// end of the stretch does). Every line a paragraph keeps its empty lines.
std::string_view BeforeHeading(std::string_view stretch, DetectionMode mode) {
  if (mode == DetectionMode::kEveryLine) return stretch;
  std::size_t end = stretch.size();
  while (end >= kCrLf.size() && stretch.substr(end - kCrLf.size(), kCrLf.size()) == kCrLf) {
    end -= kCrLf.size();
  }
  if (end == 0) return {};
  if (mode == DetectionMode::kEmptyRows) end = std::min(stretch.size(), end + kEmptyRow.size());
  return stretch.substr(0, end);
}

// Where the text after a heading begins: after the empty lines that follow
// it, except where every line is a paragraph.
std::size_t AfterHeading(std::string_view text, std::size_t pos, DetectionMode mode) {
  if (mode == DetectionMode::kEveryLine) return pos;
  while (text.substr(pos).starts_with(kCrLf)) pos += kCrLf.size();
  return pos;
}

}  // namespace

std::string FormatParagraphs(std::string_view text, const EngineContext& ctx, CheckPoint check) {
  ChunkEdges whole;
  return FormatParagraphs(text, ctx, check, whole);
}

std::string FormatParagraphs(std::string_view text, const EngineContext& ctx, CheckPoint check,
                             ChunkEdges& edges) {
  const TagSet& tags = ctx.run.Tags;
  const std::string_view rule_element = tags.RuleElement;
  assert(!rule_element.empty());  // an empty word would match everywhere and never advance
  std::string out;
  // Room for short paragraphs (about twice as long as written), so the output
  // rarely has to grow, which would copy it whole.
  out.reserve(2 * text.size() + 64);

  ListBlockFinder lists(text, tags);
  ForwardFinder rules(text, rule_element);
  lists.Watch(check);
  rules.Watch(check);
  // Heading lines are blocks of their own, set apart from the paragraphs
  // around them by nothing more than the line ends of the page.
  std::optional<HeadingLineFinder> headings;
  if (DetectsHeadings(ctx.settings)) {
    headings.emplace(text, tags);
    headings->Watch(check);
  }
  const DetectionMode mode = ModeOf(ctx);
  std::size_t pos = 0;
  // Only the stretch at the chunk's start can begin inside a paragraph, only
  // the last one can end inside one.
  auto append_block = [&](std::string_view stretch, bool last) {
    const bool first = stretch.data() == text.data();
    ChunkEdges stretch_edges{edges.open_before && first, edges.open_after && last,
                             edges.inside_line_before && first, edges.inside_line_after && last};
    stretch_edges.may_leave_line_end_open = edges.may_leave_line_end_open && last;
    stretch_edges.line_end_open_before = edges.line_end_open_before && first;
    const bool stopped = AppendParagraphBlock(out, stretch, ctx, check, stretch_edges);
    edges.refused = edges.refused || stretch_edges.refused;
    if (stretch_edges.line_end_open_before) edges.line_end_choice = stretch_edges.line_end_choice;
    if (stretch_edges.line_end_open_after) {
      edges.line_end_open_after = true;
      edges.line_end_at = stretch_edges.line_end_at;
    }
    return stopped || stretch_edges.refused;
  };
  while (pos < text.size()) {
    if (check.Reached(pos)) return out;
    const auto list = lists.Next(pos);
    const std::size_t rule = rules.Next(pos);
    const auto heading = headings ? headings->Next(pos) : std::nullopt;
    if (!list && rule == std::string_view::npos && !heading) break;

    if (heading && heading->begin < rule && (!list || heading->begin < list->begin)) {
      const std::string_view pre = BeforeHeading(text.substr(pos, heading->begin - pos), mode);
      if (!pre.empty()) {
        if (append_block(pre, false)) return out;
        out += kCrLf;
      }
      if (check.Append(out, text.substr(heading->begin, heading->end - heading->begin))) return out;
      pos = AfterHeading(text, heading->end, mode);
    } else if (list && list->begin < rule) {
      if (append_block(text.substr(pos, list->begin - pos), false)) return out;
      out += kCrLf;
      if (check.Append(out, text.substr(list->begin, list->end - list->begin))) return out;
      out += kCrLf;
      pos = list->end;
    } else {
      const std::string_view pre = text.substr(pos, rule - pos);
      pos = rule + rule_element.size();
      const std::string_view after = text.substr(pos);
      if (pre == kCrLf) {
        out += kCrLf;
        out += rule_element;
        out += kCrLf;
      } else {
        if (append_block(pre, false)) return out;
        out += kCrLf;
        out += rule_element;
        if (after == kCrLf) {
          // A rule at the very end, followed by nothing but a line end, is
          // followed by an empty paragraph; the line end stays in the text.
          out += kCrLf;
          out += ParagraphWords(tags).empty;
          out += kCrLf;
        } else if (!after.empty()) {
          out += kCrLf;
        }
      }
    }
  }
  if (pos < text.size()) append_block(text.substr(pos), true);
  return out;
}

bool ParagraphsSplitAtEmptyRows(const EngineContext& ctx) {
  return ModeOf(ctx) == DetectionMode::kEmptyRows;
}

bool ParagraphsSplitAtTabs(const EngineContext& ctx) {
  return ModeOf(ctx) == DetectionMode::kTabs;
}

std::string FormatParagraphBlock(std::string_view stretch, const EngineContext& ctx) {
  std::string out;
  out.reserve(stretch.size() + stretch.size() / 2 + 64);
  CheckPoint never;
  ChunkEdges whole;
  AppendParagraphBlock(out, stretch, ctx, never, whole);
  return out;
}

std::string BreakLinesInParagraph(std::string_view paragraph, const EngineContext& ctx) {
  std::string out;
  out.reserve(paragraph.size() + paragraph.size() / 4 + 16);
  CheckPoint never;
  AppendBrokenLines(out, paragraph, ctx.run.Tags.LineBreakElement, SmartBreaks(ctx), never);
  return out;
}

}  // namespace vellicor

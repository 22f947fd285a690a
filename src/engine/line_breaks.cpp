#include "engine/line_breaks.h"

#include <cstddef>
#include <optional>

#include "engine/forward_finder.h"
#include "engine/headings.h"
#include "engine/list_block_finder.h"
#include "engine/progress.h"
#include "text/line_ends.h"

namespace vellicor {
namespace {

// Whether the paragraph of a line-break stretch has just been opened again
// after a rule, with nothing in it yet, and whether the last piece of text
// ended with a rule (its line end then goes with the rule).
struct AfterRule {
  bool nothing_since = false;
  bool ended_with_rule = false;
};

// Appends `text`, a piece of a line-break paragraph. Where rules leave
// blocks, every rule element in it closes the paragraph (or takes back the
// opening word of one that holds nothing yet), stands on a line of its own,
// and a new paragraph opens after it. True when `check` says the conversion
// is being stopped.
bool AppendParagraphText(std::string& out, std::string_view text, const TagSet& tags,
                         CheckPoint& check, AfterRule& state) {
  state.ended_with_rule = false;
  if (!tags.RulesLeaveBlocks) return check.Append(out, text);
  const std::string open = "<" + tags.ParagraphTag + ">";
  for (std::size_t rule = text.find(tags.RuleElement); rule != std::string_view::npos;
       rule = text.find(tags.RuleElement)) {
    if (check.Append(out, text.substr(0, rule))) return true;
    if (out.ends_with(open)) {
      out.resize(out.size() - open.size());
    } else {
      out += "</" + tags.ParagraphTag + ">";
      out += kCrLf;
    }
    out += tags.RuleElement;
    out += kCrLf;
    out += open;
    state = {true, true};
    text.remove_prefix(rule + tags.RuleElement.size());
  }
  if (!text.empty()) state = {};
  return check.Append(out, text);
}

// Appends the paragraph of one stretch; true when `check` says the
// conversion is being stopped (the caller then returns at once). A chunk
// that begins inside the paragraph (`edges.open_before`) writes no opening
// word; one that ends inside it ends with a line end that more text follows.
// A rule that leaves the paragraph takes the line end of its line with it,
// and a paragraph opened after the last rule that gets nothing but a line end
// is taken back.
bool AppendLineBreakBlock(std::string& out, std::string_view t, const EngineContext& ctx,
                          CheckPoint& check, const ChunkEdges& edges) {
  const TagSet& tags = ctx.run.Tags;
  if (!edges.open_before) {
    out += '<';
    out += tags.ParagraphTag;
    out += '>';
  }
  AfterRule after_rule;
  auto take_back_opening = [&] { out.resize(out.size() - tags.ParagraphTag.size() - 2); };
  while (t.size() > kCrLf.size()) {
    if (check.Reached(t.data())) return true;
    const std::size_t p = FindLineEnd(t);
    if (p == std::string_view::npos) break;
    if (AppendParagraphText(out, t.substr(0, p), tags, check, after_rule)) return true;
    if (p + kCrLf.size() < t.size() || edges.open_after) {
      if (!after_rule.ended_with_rule) {
        out += tags.LineBreakElement;
        out += kCrLf;
        after_rule.nothing_since = false;
      }
      t.remove_prefix(p + kCrLf.size());
    } else {
      t = {};  // a final line end gets no line break
    }
  }
  if (after_rule.nothing_since && (t.empty() || t == kCrLf)) {
    take_back_opening();
    out += t;
    return false;
  }
  if (AppendParagraphText(out, t, tags, check, after_rule)) return true;
  if (edges.open_after) return false;
  if (after_rule.nothing_since) {
    take_back_opening();
    return false;
  }
  out += "</";
  out += tags.ParagraphTag;
  out += '>';
  return false;
}

}  // namespace

std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx, CheckPoint check) {
  return FormatLineBreaks(text, ctx, check, ChunkEdges{});
}

std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx, CheckPoint check,
                             const ChunkEdges& edges) {
  std::string out;
  // Room for short lines (about twice as long as written), so the output
  // rarely has to grow, which would copy it whole.
  out.reserve(2 * text.size() + 64);
  ListBlockFinder lists(text, ctx.run.Tags);
  lists.Watch(check);
  std::size_t pos = 0;
  // Only the first stretch of a chunk can begin inside a paragraph, only the
  // last one can end inside one.
  auto edges_at = [&](bool last) {
    return ChunkEdges{edges.open_before && pos == 0, edges.open_after && last,
                      edges.inside_line_before && pos == 0, edges.inside_line_after && last};
  };
  // Heading lines are blocks of their own: the empty lines around them only
  // set them apart, and make no line breaks.
  std::optional<HeadingLineFinder> headings;
  if (DetectsHeadings(ctx.settings)) {
    headings.emplace(text, ctx.run.Tags);
    headings->Watch(check);
  }
  for (;;) {
    const auto list = lists.Next(pos);
    const auto heading = headings ? headings->Next(pos) : std::nullopt;
    if (!list && !heading) break;
    if (heading && (!list || heading->begin < list->begin)) {
      std::string_view pre = text.substr(pos, heading->begin - pos);
      while (pre.ends_with(kCrLf)) pre.remove_suffix(kCrLf.size());
      if (!pre.empty()) {
        if (AppendLineBreakBlock(out, pre, ctx, check, edges_at(false))) return out;
        out += kCrLf;
      }
      if (check.Append(out, text.substr(heading->begin, heading->end - heading->begin))) return out;
      pos = heading->end;
      while (text.substr(pos).starts_with(kCrLf)) pos += kCrLf.size();
      if (check.Reached(pos)) return out;
      continue;
    }
    if (list->begin != pos) {
      if (AppendLineBreakBlock(out, text.substr(pos, list->begin - pos), ctx, check,
                               edges_at(false))) {
        return out;
      }
      out += kCrLf;
    }
    if (check.Append(out, text.substr(list->begin, list->end - list->begin))) return out;
    out += kCrLf;
    pos = list->end;
    if (check.Reached(pos)) return out;
  }
  if (pos < text.size()) AppendLineBreakBlock(out, text.substr(pos), ctx, check, edges_at(true));
  return out;
}

std::string FormatLineBreakBlock(std::string_view stretch, const EngineContext& ctx) {
  std::string out;
  out.reserve(stretch.size() + stretch.size() / 2 + 16);
  CheckPoint never;
  AppendLineBreakBlock(out, stretch, ctx, never, ChunkEdges{});
  return out;
}

std::string PreformattedOpening(const TagSet& tags) {
  return "<" + tags.PreformattedTag + ">" + std::string(kCrLf);
}

std::string PreformattedClosing(const TagSet& tags) {
  return std::string(kCrLf) + "</" + tags.PreformattedTag + ">" + std::string(kCrLf);
}

bool AppendPreformattedText(std::string& out, std::string_view text, const TagSet& tags,
                            CheckPoint& check) {
  if (!tags.RulesLeaveBlocks) return check.Append(out, text);
  // The line end after the rule follows the new opening word, where a
  // browser drops it, as it does after the first one.
  const std::string leave = "</" + tags.PreformattedTag + ">" + std::string(kCrLf);
  const std::string enter = std::string(kCrLf) + "<" + tags.PreformattedTag + ">";
  for (std::size_t rule = text.find(tags.RuleElement); rule != std::string_view::npos;
       rule = text.find(tags.RuleElement)) {
    if (check.Append(out, text.substr(0, rule))) return true;
    out += leave;
    out += tags.RuleElement;
    out += enter;
    text.remove_prefix(rule + tags.RuleElement.size());
  }
  return check.Append(out, text);
}

std::string FormatPreformatted(std::string_view text, const TagSet& tags, CheckPoint check) {
  const std::string opening = PreformattedOpening(tags);
  const std::string closing = PreformattedClosing(tags);
  std::string out;
  out.reserve(opening.size() + text.size() + closing.size());
  out += opening;
  if (AppendPreformattedText(out, text, tags, check)) return out;
  out += closing;
  return out;
}

}  // namespace vellicor

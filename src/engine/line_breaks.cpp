#include "engine/line_breaks.h"

#include <cstddef>

#include "engine/forward_finder.h"
#include "engine/list_block_finder.h"
#include "engine/progress.h"
#include "text/line_ends.h"

namespace vellicor {
namespace {

// Appends the paragraph of one stretch; true when `check` says the
// conversion is being stopped (the caller then returns at once).
bool AppendLineBreakBlock(std::string& out, std::string_view t, const EngineContext& ctx,
                          CheckPoint& check) {
  const TagSet& tags = ctx.run.Tags;
  out += '<';
  out += tags.ParagraphTag;
  out += '>';
  while (t.size() > kCrLf.size()) {
    if (check.Reached(t.data())) return true;
    const std::size_t p = FindLineEnd(t);
    if (p == std::string_view::npos) break;
    if (check.Append(out, t.substr(0, p))) return true;
    if (p + kCrLf.size() < t.size()) {
      out += tags.LineBreakElement;
      out += kCrLf;
      t.remove_prefix(p + kCrLf.size());
    } else {
      t = {};  // a final line end gets no line break
    }
  }
  if (check.Append(out, t)) return true;
  out += "</";
  out += tags.ParagraphTag;
  out += '>';
  return false;
}

}  // namespace

std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx, CheckPoint check) {
  std::string out;
  // Room for short lines (about twice as long as written), so the output
  // rarely has to grow, which would copy it whole.
  out.reserve(2 * text.size() + 64);
  ListBlockFinder lists(text, ctx.run.Tags);
  lists.Watch(check);
  std::size_t pos = 0;
  while (const auto list = lists.Next(pos)) {
    if (list->begin != pos) {
      if (AppendLineBreakBlock(out, text.substr(pos, list->begin - pos), ctx, check)) return out;
      out += kCrLf;
    }
    if (check.Append(out, text.substr(list->begin, list->end - list->begin))) return out;
    out += kCrLf;
    pos = list->end;
    if (check.Reached(pos)) return out;
  }
  if (pos < text.size()) AppendLineBreakBlock(out, text.substr(pos), ctx, check);
  return out;
}

std::string FormatLineBreakBlock(std::string_view stretch, const EngineContext& ctx) {
  std::string out;
  out.reserve(stretch.size() + stretch.size() / 2 + 16);
  CheckPoint never;
  AppendLineBreakBlock(out, stretch, ctx, never);
  return out;
}

std::string PreformattedOpening(const TagSet& tags) {
  return "<" + tags.PreformattedTag + ">" + std::string(kCrLf);
}

std::string PreformattedClosing(const TagSet& tags) {
  return std::string(kCrLf) + "</" + tags.PreformattedTag + ">" + std::string(kCrLf);
}

std::string FormatPreformatted(std::string_view text, const TagSet& tags, CheckPoint check) {
  const std::string opening = PreformattedOpening(tags);
  const std::string closing = PreformattedClosing(tags);
  std::string out;
  out.reserve(opening.size() + text.size() + closing.size());
  out += opening;
  if (check.Append(out, text)) return out;
  out += closing;
  return out;
}

}  // namespace vellicor

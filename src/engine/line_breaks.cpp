#include "engine/line_breaks.h"

#include <cstddef>

#include "engine/forward_finder.h"
#include "engine/list_block_finder.h"
#include "engine/progress.h"

namespace vellicor {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Appends the paragraph of one stretch; true when the progress window was
// cancelled (StopRequested is then raised and the caller returns). Progress
// positions are the length of what this paragraph has written so far.
bool AppendLineBreakBlock(std::string& out, std::string_view t, const EngineContext& ctx) {
  const TagSet& tags = ctx.run.Tags;
  const std::size_t base = out.size();
  UnitCounter units(ctx);
  out += '<';
  out += tags.ParagraphTag;
  out += '>';
  while (t.size() > kCrLf.size()) {
    const std::size_t p = FindLineEnd(t);
    if (p == std::string_view::npos) break;
    out += t.substr(0, p);
    if (p + kCrLf.size() < t.size()) {
      out += tags.LineBreakElement;
      out += kCrLf;
      t.remove_prefix(p + kCrLf.size());
    } else {
      t = {};  // a final line end gets no line break
    }
    units.Unit(out.size() - base);
    if (units.Cancelled()) return true;
  }
  out += t;
  out += "</";
  out += tags.ParagraphTag;
  out += '>';
  return false;
}

}  // namespace

std::string FormatLineBreaks(std::string_view text, const EngineContext& ctx) {
  std::string out;
  out.reserve(text.size() + text.size() / 2 + 64);
  ListBlockFinder lists(text, ctx.run.Tags);
  UnitCounter stage(ctx);
  std::size_t pos = 0;
  while (const auto list = lists.Next(pos)) {
    if (list->begin != pos) {
      if (AppendLineBreakBlock(out, text.substr(pos, list->begin - pos), ctx)) return out;
      out += kCrLf;
    }
    out += text.substr(list->begin, list->end - list->begin);
    out += kCrLf;
    pos = list->end;
    if (stage.Cancelled()) return out;
  }
  if (pos < text.size()) AppendLineBreakBlock(out, text.substr(pos), ctx);
  return out;
}

std::string FormatLineBreakBlock(std::string_view stretch, const EngineContext& ctx) {
  std::string out;
  out.reserve(stretch.size() + stretch.size() / 2 + 16);
  AppendLineBreakBlock(out, stretch, ctx);
  return out;
}

std::string PreformattedOpening(const TagSet& tags) {
  return "<" + tags.PreformattedTag + ">" + std::string(kCrLf);
}

std::string PreformattedClosing(const TagSet& tags) {
  return std::string(kCrLf) + "</" + tags.PreformattedTag + ">" + std::string(kCrLf);
}

std::string FormatPreformatted(std::string_view text, const TagSet& tags) {
  const std::string opening = PreformattedOpening(tags);
  const std::string closing = PreformattedClosing(tags);
  std::string out;
  out.reserve(opening.size() + text.size() + closing.size());
  out += opening;
  out += text;
  out += closing;
  return out;
}

}  // namespace vellicor

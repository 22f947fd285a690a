#include "engine/heading_scan.h"

#include "text/line_ends.h"

namespace vellicor {

HeadingScanner::HeadingScanner(const EngineContext& ctx, std::size_t chunk_bytes)
    : ctx_(ctx),
      plan_(PlanStages(ctx.settings, ctx.run)),
      cut_lines_(LineStagesKeepLineEnds(ctx.settings)),
      chunk_bytes_(chunk_bytes) {
  // The rules and smart punctuation come after the headings, which are all
  // this pass is for.
  plan_.convert_rules = false;
  plan_.smart_punctuation = false;
}

bool HeadingScanner::Stopped() {
  ctx_.observer.ProcessPendingEvents();
  return StopRequestedOrCancelled(ctx_);
}

bool HeadingScanner::Add(std::string_view bytes) {
  if (!plan_.headings) return true;
  raw_ += bytes;
  // Where a replacement takes a line end away, the text is taken whole.
  if (!cut_lines_ || raw_.size() < chunk_bytes_) return true;
  const std::size_t line_end = raw_.rfind(kCrLf);
  if (line_end == std::string::npos) return true;
  const std::size_t cut = line_end + kCrLf.size();
  if (!ScanLines(std::string_view(raw_).substr(0, cut), false)) return false;
  raw_.erase(0, cut);
  return !Stopped();
}

bool HeadingScanner::Finish() {
  if (!plan_.headings) return true;
  const bool scanned = ScanLines(raw_, true);
  raw_.clear();
  return scanned && !Stopped();
}

// The heading stage's input is cut only where LatestHeadingCut allows, as in
// StreamConverter, so the headings are those of the whole text.
bool HeadingScanner::ScanLines(std::string_view lines, bool last) {
  WorkingText piece(lines);
  StageChecks checks(ctx_);
  RunLineStagesBeforeHeadings(piece, plan_, ctx_, checks);
  if (StopRequestedOrCancelled(ctx_)) return false;
  const std::optional<std::string_view> ready = heading_window_.Add(piece.View(), last);
  if (!ready) return true;
  WorkingText headed(*ready);
  RunLineStagesFromHeadings(headed, plan_, ctx_, checks, headings_);
  if (StopRequestedOrCancelled(ctx_)) return false;
  heading_window_.Drop(ready->size());
  return true;
}

std::string HeadingScanner::Contents() const {
  return PageContents(headings_, PlanStages(ctx_.settings, ctx_.run), ctx_.run);
}

}  // namespace vellicor

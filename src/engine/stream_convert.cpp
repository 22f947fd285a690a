#include "engine/stream_convert.h"

#include <algorithm>

#include "engine/convert.h"
#include "engine/forward_finder.h"
#include "engine/line_breaks.h"
#include "engine/paragraphs.h"
#include "engine/progress.h"
#include "text/line_ends.h"

namespace vellicor {
namespace {

constexpr std::string_view kEmptyRow = "\r\n\r\n";

// A line beginning with this byte is no list line for any list pass, nor an
// empty line: not CR, "*", "-", a digit, or a byte of a multi-byte
// character (the bullet of code 149 is one).
bool StartsNoListLine(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c != '\r' && c != '*' && c != '-' && !(c >= '0' && c <= '9') && byte < 0x80;
}

// Where the trailing run of CR LF of `body` begins, a CR at the very end
// counted with it (its LF may come next): the part a later piece may still
// extend into a longer run.
std::size_t TrailingLineEndRun(std::string_view body) {
  std::size_t end = body.size();
  if (end > 0 && body[end - 1] == '\r') --end;
  while (end >= kCrLf.size() && body.substr(end - kCrLf.size(), kCrLf.size()) == kCrLf) {
    end -= kCrLf.size();
  }
  return end;
}

// True when every list opening word of `text` has a closing word of either
// kind after it, so that the list blocks the paragraph stage finds in it end
// inside it.
bool ListBlocksClosed(std::string_view text, const TagSet& tags) {
  std::size_t last_open = std::string_view::npos;
  for (const std::string& word :
       {"<" + tags.OrderedListTag + ">", "<" + tags.UnorderedListTag + ">"}) {
    ForwardFinder openings(text, word);
    for (std::size_t at = openings.Next(0); at != std::string_view::npos;
         at = openings.Next(at + 1)) {
      if (last_open == std::string_view::npos || at > last_open) last_open = at;
    }
  }
  if (last_open == std::string_view::npos) return true;
  return text.find("</" + tags.OrderedListTag + ">", last_open) != std::string_view::npos ||
         text.find("</" + tags.UnorderedListTag + ">", last_open) != std::string_view::npos;
}

// True when the empty row at `row` of `text` (the CR LF CR LF there) is a
// place where the list, paragraph and TAB stages carry nothing over:
// - the line before it is no list line, so no list group is open behind it,
//   and holds no rule element or list word, so the paragraph stage has
//   nothing there to look beyond (a rule looks at what follows it, a list
//   block at where it ends);
// - the line after it does not begin with CR, so the empty row is not part of
//   a longer run of empty lines, whose treatment depends on what follows.
// The paragraph stage has then just ended a paragraph at the empty row, and
// the rest of the text is formatted as a text of its own would be.
bool IsNeutralEmptyRow(std::string_view text, std::size_t row, const TagSet& tags) {
  const std::size_t next = row + kEmptyRow.size();
  if (row == 0 || next >= text.size() || text[next] == '\r') return false;
  std::size_t line_start = row;
  while (line_start >= 2 && !(text[line_start - 2] == '\r' && text[line_start - 1] == '\n')) {
    --line_start;
  }
  if (line_start < 2) line_start = 0;
  if (line_start >= row || !StartsNoListLine(text[line_start])) return false;
  const std::string_view line = text.substr(line_start, row - line_start);
  for (const std::string& word :
       {tags.RuleElement, "<" + tags.OrderedListTag + ">", "<" + tags.UnorderedListTag + ">",
        "</" + tags.OrderedListTag + ">", "</" + tags.UnorderedListTag + ">"}) {
    if (line.find(word) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

StreamConverter::StreamConverter(std::string_view title, const EngineContext& ctx, HtmlSink sink,
                                 std::uint64_t expected_size, std::size_t chunk_bytes)
    : ctx_(ctx),
      events_(ctx.observer),
      stage_ctx_{ctx.settings, ctx.run, events_},
      sink_(std::move(sink)),
      plan_(PlanStages(ctx.settings, ctx.run)),
      framed_(ctx.run.ConversionMode != ConversionMode::TextBlock && !ctx.settings.Template),
      cut_lines_(LineStagesKeepLineEnds(ctx.settings)),
      cut_blocks_(cut_lines_ && plan_.collapse && !plan_.line_breaks && !plan_.transform_to_list &&
                  !plan_.preformatted && (!plan_.paragraphs || ParagraphsEndAtLineEnds(ctx))),
      chunk_bytes_(std::max<std::size_t>(chunk_bytes, 1)),
      expected_size_(expected_size) {
  ctx.run.ProgressStep = ComputeProgressStep(expected_size, ctx.settings);
  ShowProgress(ctx, 5);
  ctx.observer.ProcessPendingEvents();
  if (framed_) {
    Emit(DocumentHeader(title, ctx.settings, ctx.run.DeclareCharset, ctx.run.DocumentLanguage,
                        ctx.run.UndeclaredCharset));
  }
  if (plan_.preformatted) Emit(PreformattedOpening(ctx.run.Tags));
}

bool StreamConverter::Emit(std::string_view html) {
  if (stopped_) return false;
  if (!html.empty() && !sink_(html)) stopped_ = true;
  return !stopped_;
}

bool StreamConverter::CheckPoint() {
  if (stopped_) return false;
  if (expected_size_ > 0) {
    const std::uint64_t percent =
        10 + std::min<std::uint64_t>(taken_, expected_size_) * 90 / expected_size_;
    ShowProgress(ctx_, static_cast<int>(percent));
  }
  ctx_.observer.ProcessPendingEvents();
  return !StopNoticed();
}

bool StreamConverter::StopNoticed() {
  RunContext& run = ctx_.run;
  // Cancel ends the conversion as Stop does, whatever stages run.
  if (run.ProgressCancelled) run.StopRequested = true;
  if (run.StopRequested) stopped_ = true;
  return stopped_;
}

bool StreamConverter::Add(std::string_view bytes) {
  if (stopped_) return false;
  taken_ += bytes.size();
  if (!cut_lines_ || raw_.size() + bytes.size() < chunk_bytes_) {
    raw_ += bytes;
    return true;
  }
  // Only the new bytes can hold a new CR LF (or the LF completing a CR at
  // the old end): the lines up to the last one go through the line stages.
  const std::size_t line_end = bytes.rfind(kCrLf);
  if (line_end == std::string_view::npos && !raw_.empty() && raw_.back() == '\r' &&
      bytes.starts_with('\n')) {
    raw_ += '\n';
    bytes.remove_prefix(1);
    RunLineStagesOn(raw_);
    raw_.clear();
    raw_ += bytes;
    return CheckPoint();
  }
  if (line_end == std::string_view::npos) {
    raw_ += bytes;
    return true;
  }
  const std::size_t cut = line_end + kCrLf.size();
  if (raw_.empty()) {
    // The usual case: the lines are taken where they lie, without a copy.
    RunLineStagesOn(bytes.substr(0, cut));
  } else {
    raw_.append(bytes.substr(0, cut));
    RunLineStagesOn(raw_);
    raw_.clear();
  }
  raw_.assign(bytes.substr(cut));
  return CheckPoint();
}

void StreamConverter::RunLineStagesOn(std::string_view lines) {
  WorkingText piece(lines);
  StageChecks checks(stage_ctx_);
  RunLineStages(piece, plan_, stage_ctx_, checks);
  // A stage stopped half-way leaves a partial piece: nothing of it goes on.
  if (StopNoticed()) return;
  if (plan_.preformatted) {
    Emit(piece.View());
    return;
  }
  text_ += piece.View();
  if (cut_blocks_ && text_.size() >= chunk_bytes_ && text_.size() >= retry_size_) CutBlocks();
}

std::size_t StreamConverter::NextBlockCut() {
  std::size_t row = FindEmptyRow(text_, text_scanned_);
  while (row != std::string::npos) {
    // Whether the line after the row begins with CR is known only once its
    // first byte is here.
    if (row + kEmptyRow.size() >= text_.size()) break;
    if (IsNeutralEmptyRow(text_, row, ctx_.run.Tags)) block_cut_ = row + kEmptyRow.size();
    text_scanned_ = row + 1;
    row = FindEmptyRow(text_, text_scanned_);
  }
  if (row == std::string::npos && text_.size() >= kEmptyRow.size()) {
    text_scanned_ = std::max(text_scanned_, text_.size() - kEmptyRow.size() + 1);
  }
  return block_cut_;
}

void StreamConverter::CutBlocks() {
  const std::size_t cut = NextBlockCut();
  if (cut == 0) return;
  const std::string_view chunk = std::string_view(text_).substr(0, cut);
  WorkingText blocks(chunk);
  StageChecks checks(stage_ctx_);
  RunListStages(blocks, plan_, stage_ctx_, checks);
  if (!ListBlocksClosed(blocks.View(), ctx_.run.Tags)) {
    // A list word that is closed only later: this place and every earlier
    // one would split a block. Try again once the text has doubled.
    block_cut_ = 0;
    retry_size_ = 2 * text_.size();
    return;
  }
  if (ctx_.run.StopRequested || !RunLayoutStages(blocks, plan_, stage_ctx_, checks)) {
    stopped_ = true;
    return;
  }
  if (!EmitCollapsed(blocks.View(), false)) return;
  text_.erase(0, cut);
  text_scanned_ = text_scanned_ > cut ? text_scanned_ - cut : 0;
  block_cut_ = 0;
  retry_size_ = 0;
}

bool StreamConverter::EmitCollapsed(std::string_view body, bool last) {
  if (!plan_.collapse) return Emit(body);
  const std::size_t keep = last ? body.size() : TrailingLineEndRun(body);
  if (keep == 0 && !last) {
    collapse_carry_ += body;
    return true;
  }
  // The held-back run goes in front; what follows it no longer ends in a
  // partial empty row, so its runs are collapsed as in the middle of the
  // text. At the very end a run is treated as the whole text would treat it:
  // when body text went out before, a stand-in character keeps its place.
  const bool stand_in = last && body_started_;
  std::string_view joined = body.substr(0, keep);
  // Only a carry or a stand-in needs a joined copy; a chunk that is one
  // long line (megabytes of links) is collapsed where it lies.
  if (stand_in || !collapse_carry_.empty()) {
    scratch_.clear();
    if (stand_in) scratch_ += 'x';
    scratch_ += collapse_carry_;
    scratch_ += joined;
    joined = scratch_;
  }
  std::string collapsed;
  AppendCollapsedLineEnds(collapsed, joined, plan_.tabs_with_collapse);
  const std::string_view out =
      stand_in ? std::string_view(collapsed).substr(1) : std::string_view(collapsed);
  collapse_carry_.assign(body.substr(keep));
  body_started_ = true;
  return Emit(out);
}

bool StreamConverter::ConvertBlocks(std::string_view blocks, bool last) {
  WorkingText text(blocks);
  StageChecks checks(stage_ctx_);
  RunListStages(text, plan_, stage_ctx_, checks);
  if (ctx_.run.StopRequested || !RunLayoutStages(text, plan_, stage_ctx_, checks)) {
    stopped_ = true;
    return false;
  }
  return EmitCollapsed(text.View(), last);
}

bool StreamConverter::Finish() {
  if (stopped_) return false;
  RunLineStagesOn(raw_);
  raw_.clear();
  raw_.shrink_to_fit();
  if (stopped_ || ctx_.run.StopRequested) {
    stopped_ = true;
    return false;
  }
  if (plan_.preformatted) {
    Emit(PreformattedClosing(ctx_.run.Tags));
  } else if (!ConvertBlocks(text_, true)) {
    return false;
  }
  text_.clear();
  text_.shrink_to_fit();
  ShowProgress(ctx_, 100);
  if (framed_) Emit(DocumentFooter(ctx_.settings));
  return !stopped_;
}

}  // namespace vellicor

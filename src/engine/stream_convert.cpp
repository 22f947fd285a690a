#include "engine/stream_convert.h"

#include <algorithm>
#include <memory>

#include "engine/convert.h"
#include "engine/forward_finder.h"
#include "engine/line_breaks.h"
#include "engine/lists.h"
#include "engine/paragraphs.h"
#include "engine/progress.h"
#include "engine/rules_tabs.h"
#include "engine/symbols.h"
#include "text/ascii.h"
#include "text/line_ends.h"

namespace vellicor {
namespace {

// Where the line that ends at `end` (just after its CR LF) begins.
std::size_t LineStart(std::string_view text, std::size_t end) {
  if (end < 2 * kCrLf.size()) return 0;
  const std::size_t before = text.rfind(kCrLf, end - 2 * kCrLf.size());
  return before == std::string_view::npos ? 0 : before + kCrLf.size();
}

// True when the line at the start of `rest` passes through the list stages
// unchanged, closing whatever group they had collected, and does not begin
// with "<", where a list block or a rule would begin.
bool IsPlainLine(std::string_view rest) {
  return IsOrdinaryLineForLists(rest) && rest.front() != '<';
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

// True when `line` holds a rule element or a list word: the paragraph stage
// looks beyond such a line (a rule at what follows it, a list block at where
// it ends).
bool HoldsBlockWord(std::string_view line, const TagSet& tags) {
  for (const std::string& word :
       {tags.RuleElement, "<" + tags.OrderedListTag + ">", "<" + tags.UnorderedListTag + ">",
        "</" + tags.OrderedListTag + ">", "</" + tags.UnorderedListTag + ">", HeadingMark(tags)}) {
    if (line.find(word) != std::string_view::npos) return true;
  }
  return false;
}

bool IsEmptyLineAt(std::string_view text, std::size_t at) {
  return text.substr(at).starts_with(kCrLf);
}

// The longest list or rule word, so that a search for them in new bytes can
// begin early enough to find one that began in the bytes before.
std::size_t LongestBlockWord(const TagSet& tags) {
  return std::max({tags.RuleElement.size(), tags.OrderedListTag.size() + 3,
                   tags.UnorderedListTag.size() + 3, HeadingMark(tags).size()});
}

// True when `rest`, a line that has not ended yet, is an ordinary line for
// the list stages (IsOrdinaryLineForLists) whatever bytes come next: a list
// mark needs at most a few bytes to tell, a number needs a byte that ends it.
// Unlike a plain line it may begin with "<": a line cut inside is looked at
// whole for list and rule words.
bool BeginsOrdinaryLine(std::string_view rest) {
  constexpr std::size_t kEnoughToTell = 8;
  return rest.size() >= kEnoughToTell && IsOrdinaryLineForLists(rest) &&
         rest.find_first_not_of("0123456789") != std::string_view::npos;
}

// True when a part of `word` from its start ends `text`: the word may go on
// in the next piece.
bool EndsWithStartOf(std::string_view text, std::string_view word) {
  for (std::size_t n = 1; n < word.size(); ++n) {
    if (text.ends_with(word.substr(0, n))) return true;
  }
  return false;
}

}  // namespace

// The kind of place at `cut` (the start of a line, with the line before it
// from `line_start`), given the lines around it:
// - kInParagraph: the line before the cut is a plain line (IsPlainLine)
//   without rule or list word, and so is the line after it; or, where an
//   empty line does not end a paragraph (line breaks, TAB paragraphs, every
//   line a paragraph), an empty line and then a plain line follow. The list
//   stages carry nothing over (and leave these lines as they are), and the
//   layout stages are inside a paragraph, which the chunk leaves open
//   (ChunkEdges).
// - kAfterParagraph: under empty-row detection (or every line a paragraph),
//   the cut follows a single empty row behind a plain line without rule or
//   list word, and the next line does not begin with CR (so the row is no
//   part of a longer run of empty lines, whose treatment depends on what
//   follows). A paragraph has just ended there, and the rest of the text is
//   formatted as a text of its own would be.
StreamConverter::CutKind StreamConverter::KindOfCut(std::string_view text, std::size_t line_start,
                                                    std::size_t cut) const {
  const TagSet& tags = ctx_.run.Tags;
  if (cut >= text.size()) return CutKind::kNone;
  if (IsEmptyLineAt(text, line_start) && line_start + kCrLf.size() == cut) {
    if (!cut_after_rows_ || line_start == 0 || text[cut] == '\r') return CutKind::kNone;
    const std::size_t before = LineStart(text, line_start);
    const bool plain = IsPlainLine(text.substr(before)) &&
                       !HoldsBlockWord(text.substr(before, line_start - before), tags);
    return plain ? CutKind::kAfterParagraph : CutKind::kNone;
  }
  if (!IsPlainLine(text.substr(line_start)) ||
      HoldsBlockWord(text.substr(line_start, cut - line_start), tags)) {
    return CutKind::kNone;
  }
  if (IsPlainLine(text.substr(cut))) return CutKind::kInParagraph;
  if (cut_before_empty_lines_ && IsEmptyLineAt(text, cut) && cut + kCrLf.size() < text.size() &&
      IsPlainLine(text.substr(cut + kCrLf.size()))) {
    return CutKind::kInParagraph;
  }
  return CutKind::kNone;
}

StreamConverter::StreamConverter(std::string_view title, const EngineContext& ctx, HtmlSink sink,
                                 std::uint64_t expected_size, std::size_t chunk_bytes)
    : ctx_(ctx),
      events_(ctx.observer),
      stage_ctx_{ctx.settings, ctx.run, events_},
      worker_ctx_{ctx.settings, ctx.run, quiet_},
      sink_(std::move(sink)),
      plan_(PlanStages(ctx.settings, ctx.run)),
      piece_plan_(plan_),
      framed_(ctx.run.ConversionMode != ConversionMode::TextBlock && !ctx.settings.Template),
      cut_lines_(LineStagesKeepLineEnds(ctx.settings)),
      // Smart punctuation skips a tag up to its ">", past its blanks: it
      // takes a line in pieces only when the text holds no tag of its own.
      // The heading stage looks at whole lines.
      cut_long_lines_(
          cut_lines_ && !ReplacesCharacter(ctx.settings.Replacements, " ") &&
          (!plan_.smart_punctuation || ReplacementsKeepTagsOut(ctx.settings.Replacements)) &&
          !plan_.headings),
      tab_paragraphs_(plan_.paragraphs && ParagraphsSplitAtTabs(ctx)),
      cut_blocks_(cut_lines_ && plan_.collapse && !plan_.transform_to_list && !plan_.preformatted),
      cut_after_rows_(!plan_.line_breaks && !tab_paragraphs_),
      cut_before_empty_lines_(plan_.line_breaks ||
                              (!plan_.paragraphs || !ParagraphsSplitAtEmptyRows(ctx))),
      may_leave_line_end_open_(plan_.paragraphs && plan_.collapse && !plan_.line_breaks &&
                               (!plan_.tabs || plan_.tabs_with_collapse)),
      chunk_bytes_(std::max<std::size_t>(chunk_bytes, 1)),
      expected_size_(expected_size),
      long_line_cuts_(ReplacementsLeaveAddressesAlone(ctx.settings.Replacements),
                      plan_.smart_punctuation),
      held_(16 * chunk_bytes_) {
  piece_plan_.convert_rules = false;
  piece_plan_.headings = false;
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
    long_line_cuts_.Restart();
    line_held_ = false;
    return CheckPoint();
  }
  if (line_end == std::string_view::npos) {
    raw_ += bytes;
    return PassOnLongLine();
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
  long_line_cuts_.Restart();
  line_held_ = false;
  return CheckPoint();
}

// A line longer than a chunk goes through the line stages up to its latest
// blank, or a TAB no address reaches across (LongLineCuts). No replacement
// takes a blank away, and the rules are looked for apart: a rule run takes
// the rest of its line, which has not come yet, so such a line is held to
// its end.
bool StreamConverter::PassOnLongLine() {
  // Not for a few bytes at a time, even with the tiny chunks of the tests.
  constexpr std::size_t kShortest = 64;
  if (!cut_long_lines_ || line_held_ || raw_.size() < std::max(chunk_bytes_, kShortest)) {
    return true;
  }
  const std::size_t cut = long_line_cuts_.Latest(raw_);
  if (cut == 0) return true;
  // The lines before it come first.
  TakeConvertedLines();
  if (stopped_) return false;
  WorkingText piece(std::string_view(raw_).substr(0, cut));
  StageChecks checks(stage_ctx_);
  RunLineStages(piece, piece_plan_, stage_ctx_, checks);
  if (StopNoticed()) return false;
  const TagSet& tags = ctx_.run.Tags;
  // Preformatted text looks for rule words in each piece on its own.
  if ((plan_.convert_rules && HoldsRuleRun(piece.View())) ||
      (plan_.preformatted && tags.RulesLeaveBlocks &&
       EndsWithStartOf(piece.View(), tags.RuleElement))) {
    line_held_ = true;
    return true;
  }
  TakeLineStageOutput(piece.View());
  raw_.erase(0, cut);
  long_line_cuts_.CutAt(cut);
  return CheckPoint();
}

// The lines go to the line worker; the lines handed to it before are taken
// once the worker has them done, after it has been given the new ones, so
// that it converts them while this thread cuts, writes and reads on.
void StreamConverter::RunLineStagesOn(std::string_view lines) {
  // The heading stage keeps the page's ids and the lines it still looks at
  // on this thread.
  if (plan_.headings) {
    RunLineStagesHere(lines);
    return;
  }
  const bool earlier = line_worker_.Busy();
  line_worker_.Wait();
  if (StopNoticed()) return;
  LineJob& job = line_jobs_[next_line_job_];
  job.input.assign(lines);
  job.output.reset();
  line_worker_.Start([this, &job] {
    StageChecks checks(worker_ctx_);
    RunLineStages(job.output.emplace(job.input), plan_, worker_ctx_, checks);
  });
  next_line_job_ ^= 1;
  if (earlier) TakeLineStageOutput(line_jobs_[next_line_job_].output->View());
}

// Waits for the lines with the line worker and takes their output.
void StreamConverter::TakeConvertedLines() {
  if (!line_worker_.Busy()) return;
  line_worker_.Wait();
  // A stage stopped half-way leaves a partial piece: nothing of it goes on.
  if (StopNoticed()) return;
  TakeLineStageOutput(line_jobs_[next_line_job_ ^ 1].output->View());
}

// The last lines, or a text that cannot be cut at all, on this thread: its
// stages' check points keep the host answering however long they take.
void StreamConverter::RunLineStagesHere(std::string_view lines) {
  TakeConvertedLines();
  if (stopped_) return;
  WorkingText piece(lines);
  StageChecks checks(stage_ctx_);
  if (plan_.headings) {
    RunLineStagesBeforeHeadings(piece, plan_, stage_ctx_, checks);
  } else {
    RunLineStages(piece, plan_, stage_ctx_, checks);
  }
  // A stage stopped half-way leaves a partial piece: nothing of it goes on.
  if (StopNoticed()) return;
  if (plan_.headings) {
    RunHeadingStagesOn(piece.View(), false);
  } else {
    TakeLineStageOutput(piece.View());
  }
}

// The heading stage looks at the lines around each line, as the links stage
// hands them on (a replacement may have made new ones): its input is cut
// only where LatestHeadingCut allows, or, at the end, taken whole.
void StreamConverter::RunHeadingStagesOn(std::string_view lines, bool last) {
  const std::optional<std::string_view> ready = heading_window_.Add(lines, last);
  if (!ready) return;
  WorkingText piece(*ready);
  StageChecks checks(stage_ctx_);
  RunLineStagesFromHeadings(piece, plan_, stage_ctx_, checks, headings_);
  if (StopNoticed()) return;
  TakeLineStageOutput(piece.View());
  heading_window_.Drop(ready->size());
}

void StreamConverter::TakeLineStageOutput(std::string_view lines) {
  if (plan_.preformatted) {
    if (!ctx_.run.Tags.RulesLeaveBlocks) {
      Emit(lines);
      return;
    }
    ::vellicor::CheckPoint never;
    scratch_.clear();
    AppendPreformattedText(scratch_, lines, ctx_.run.Tags, never);
    Emit(scratch_);
    return;
  }
  AppendText(lines);
  if (cut_blocks_ && text_.size() >= chunk_bytes_) CutBlocks();
}

// The pieces that come through the line stages end with a CR LF or (inside a
// long line) with a blank, so no CR LF spans two of them.
void StreamConverter::AppendText(std::string_view lines) {
  const std::size_t before = text_.size();
  text_ += lines;
  const std::size_t line_end = lines.rfind(kCrLf);
  if (line_end == std::string_view::npos) return;
  lines_end_ = before + line_end + kCrLf.size();
  words_checked_ = inside_scanned_ = lines_end_;
  line_blocked_ = false;
}

// The text before `cut` goes to `chunk`: the chunk takes the buffer of
// text_, and only the rest, a line or so, is copied back.
void StreamConverter::MoveTextBefore(std::size_t cut, std::string& chunk) {
  chunk.swap(text_);
  text_.assign(chunk, cut);
  chunk.resize(cut);
  auto shift = [cut](std::size_t& at) { at = at > cut ? at - cut : 0; };
  shift(text_scanned_);
  shift(lines_end_);
  shift(words_checked_);
  shift(inside_scanned_);
  lines_looked_at_ = SIZE_MAX;
}

void StreamConverter::PutTextBack(std::string_view chunk) {
  text_.insert(0, chunk);
  text_scanned_ += chunk.size();
  if (lines_end_ > 0) {
    lines_end_ += chunk.size();
  } else {
    const std::size_t line_end = chunk.rfind(kCrLf);
    lines_end_ = line_end == std::string_view::npos ? 0 : line_end + kCrLf.size();
  }
  words_checked_ = inside_scanned_ = lines_end_;
  line_blocked_ = false;
  lines_looked_at_ = SIZE_MAX;
}

std::size_t StreamConverter::LatestChunkCut(CutKind& kind) {
  // The whole lines of text_ are looked at. The cut closest to their end is
  // taken; the places looked at before (up to a few lines before the end,
  // whose next lines were not all there yet) are not looked at again, nor
  // are the same lines when only a line that has not ended grew.
  if (lines_end_ == 0 || lines_end_ == lines_looked_at_) return 0;
  const std::string_view text = std::string_view(text_).substr(0, lines_end_);
  const std::size_t last_line = LineStart(text, text.size());
  std::size_t cut = last_line;
  std::size_t found = 0;
  while (cut > text_scanned_) {
    const std::size_t line_start = LineStart(text, cut);
    kind = KindOfCut(text, line_start, cut);
    if (kind != CutKind::kNone) {
      found = cut;
      break;
    }
    cut = line_start;
  }
  text_scanned_ = LineStart(text, last_line);
  if (found == 0) lines_looked_at_ = lines_end_;
  return found;
}

// A place inside the last line of text_, which has not ended yet: after a
// blank and before a letter, or before a TAB (not straight after a CR), in a
// line that begins as an ordinary line for the lists and holds no list or
// rule word (see ChunkEdges). Where TABs begin paragraphs, a cut between two
// TABs comes where a paragraph has just been closed (kind kInsideLineClosed);
// anywhere else the chunk leaves a paragraph open (kInsideLine). Each byte is
// looked at once for the words and once for a place, however often the line
// grows.
std::size_t StreamConverter::LatestCutInsideLine(CutKind& kind) {
  const std::string_view text = text_;
  const std::size_t line = lines_end_;
  constexpr std::size_t kShortest = 64;
  if (line_blocked_ || text.size() - line < kShortest) return 0;
  // Where text_ begins inside a line, that line began plain (it was cut).
  if ((line > 0 || !inside_line_before_) && words_checked_ == line &&
      !BeginsOrdinaryLine(text.substr(line))) {
    line_blocked_ = true;
    return 0;
  }
  const std::size_t overlap = LongestBlockWord(ctx_.run.Tags);
  const std::size_t words_from =
      std::max(line, words_checked_ > overlap ? words_checked_ - overlap : 0);
  if (HoldsBlockWord(text.substr(words_from), ctx_.run.Tags)) {
    line_blocked_ = true;
    return 0;
  }
  words_checked_ = text.size();
  const std::size_t floor = std::max(line, inside_scanned_);
  inside_scanned_ = text.size() - 1;
  for (std::size_t at = text.size() - 1; at > floor; --at) {
    const char before = text[at - 1];
    if ((before == ' ' && IsAsciiLetter(text[at])) || (text[at] == '\t' && before != '\r')) {
      kind = tab_paragraphs_ && before == '\t' && text[at] == '\t' ? CutKind::kInsideLineClosed
                                                                   : CutKind::kInsideLine;
      return at;
    }
  }
  return 0;
}

void StreamConverter::CutBlocks() {
  // One chunk at a time is with the worker: its result goes out before the
  // next chunk is cut, so the HTML stays in order.
  if (!CollectChunk()) return;
  if (text_.size() < chunk_bytes_ || text_.size() < retry_size_) return;
  CutKind kind = CutKind::kNone;
  std::size_t cut = LatestChunkCut(kind);
  if (cut == 0) cut = LatestCutInsideLine(kind);
  if (cut == 0) return;
  std::unique_ptr<ChunkJob> job = spare_job_ ? std::move(spare_job_) : std::make_unique<ChunkJob>();
  job->html.reset();
  job->converted = false;
  job->edges = {
      open_before_, kind != CutKind::kAfterParagraph && kind != CutKind::kInsideLineClosed,
      inside_line_before_, kind == CutKind::kInsideLine || kind == CutKind::kInsideLineClosed};
  job->edges.may_leave_line_end_open = may_leave_line_end_open_;
  job->edges.line_end_open_before = line_end_open_;
  MoveTextBefore(cut, job->text);
  open_before_ = job->edges.open_after;
  inside_line_before_ = job->edges.inside_line_after;
  ChunkJob& running = *job;
  in_flight_ = std::move(job);
  block_worker_.Start([this, &running] { ConvertChunk(running); });
}

// On the worker thread: reads only the chunk, the plan and the settings, and
// looks at the stop request (an atomic flag) through a context that reports
// nothing to the host.
void StreamConverter::ConvertChunk(ChunkJob& job) const {
  WorkingText& blocks = job.html.emplace(job.text);
  StageChecks checks(worker_ctx_);
  RunListStages(blocks, plan_, worker_ctx_, checks);
  // A list word closed only further on would be cut apart here.
  if (!ListBlocksClosed(blocks.View(), ctx_.run.Tags)) {
    job.edges.refused = true;
    return;
  }
  if (StopRequestedOrCancelled(worker_ctx_) ||
      !RunLayoutStages(blocks, plan_, worker_ctx_, checks, job.edges)) {
    return;
  }
  job.converted = true;
}

bool StreamConverter::CollectChunk() {
  if (!in_flight_) return !stopped_;
  block_worker_.Wait();
  std::unique_ptr<ChunkJob>& job = spare_job_ = std::move(in_flight_);
  if (job->converted) {
    if (!HandOnHtml(job->html->View(), job->edges, false)) return false;
    retry_size_ = 0;
    return true;
  }
  if (StopNoticed() || !job->edges.refused) {
    stopped_ = true;
    return false;
  }
  // The chunk cannot end where it was cut (a list word closed only later, a
  // paragraph that cannot stay open there): it goes back in front of the
  // text, to be cut again at a later place once the text has doubled.
  PutTextBack(job->text);
  open_before_ = job->edges.open_before;
  inside_line_before_ = job->edges.inside_line_before;
  retry_size_ = 2 * text_.size();
  return true;
}

// The HTML of a chunk, in order behind what waits for a stretch's first line
// end (see ChunkEdges): held while the choice is open, and the held HTML,
// with a line break in front or not, handed on once a chunk has made it.
bool StreamConverter::HandOnHtml(std::string_view html, const ChunkEdges& edges, bool last) {
  using Choice = ChunkEdges::LineEndChoice;
  if (line_end_open_) {
    if (edges.line_end_choice == Choice::kOpen) return Hold(html);
    if (!ReleaseHeld(edges.line_end_choice == Choice::kLineBreak)) return false;
  }
  if (edges.line_end_open_after) {
    if (!EmitCollapsed(html.substr(0, edges.line_end_at), false)) return false;
    line_end_open_ = true;
    return Hold(html.substr(edges.line_end_at));
  }
  return EmitCollapsed(html, last);
}

bool StreamConverter::Hold(std::string_view html) {
  held_.Add(html);
  return !stopped_;
}

bool StreamConverter::ReleaseHeld(bool with_line_break) {
  line_end_open_ = false;
  if (with_line_break) {
    std::string line_break = ctx_.run.Tags.LineBreakElement;
    line_break += kCrLf;
    if (!EmitCollapsed(line_break, false)) return false;
  }
  if (!held_.HandOn([this](std::string_view html) { return EmitCollapsed(html, false); })) {
    stopped_ = true;
  }
  return !stopped_;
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
  ChunkEdges edges{open_before_, false, inside_line_before_, false};
  edges.line_end_open_before = line_end_open_;
  if (ctx_.run.StopRequested || !RunLayoutStages(text, plan_, stage_ctx_, checks, edges)) {
    stopped_ = true;
    return false;
  }
  return HandOnHtml(text.View(), edges, last);
}

bool StreamConverter::Finish() {
  if (stopped_) return false;
  RunLineStagesHere(raw_);
  raw_.clear();
  raw_.shrink_to_fit();
  if (plan_.headings && !stopped_) RunHeadingStagesOn({}, true);
  if (!CollectChunk() || stopped_ || ctx_.run.StopRequested) {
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

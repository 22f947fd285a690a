#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/chunk_edges.h"
#include "engine/headings.h"
#include "engine/held_html.h"
#include "engine/long_line_cuts.h"
#include "engine/run_context.h"
#include "engine/stage_pipeline.h"
#include "engine/stage_worker.h"

namespace vellicor {

// Where streamed HTML goes, piece by piece. Returns false when it cannot take
// more (a failed write), which ends the conversion.
using HtmlSink = std::function<bool(std::string_view)>;

// How much text a streamed conversion gathers before it looks for a place to
// cut it. Each chunk ends with a check point, so this is also how often the
// bar moves and a stop is looked at between the stages' own check points.
inline constexpr std::size_t kStreamChunkBytes = std::size_t{256} << 10;

// Converts a text that arrives in pieces and hands the HTML on in pieces. The
// bytes are exactly those of ConvertText on the whole text; memory stays a
// constant plus the longest stretch that cannot be cut.
//
// How it stays exact: the line stages (symbols, links, rules) look at one
// line at a time, so the text is put through them in pieces cut after a CR LF.
// The list, paragraph, TAB and line-break stages then run on chunks of their
// input cut between plain lines (see KindOfCut): there no list group is open,
// and the layout stages are either inside a paragraph, which the chunk leaves
// open and the next one goes on with (ChunkEdges), or just after one that an
// empty row ended — so a paragraph, a text without empty rows or a stretch of
// line breaks is never held whole. Line ends are collapsed across chunk edges by holding back a
// trailing run of them, and only the last chunk gets the end-of-text rules.
// A line longer than a chunk (megabytes of links without a line end) is cut
// too: the line stages take it in pieces that end with a blank (no address
// goes past a blank, and no replacement may take the blank away), and the
// later stages in chunks cut after a blank and before a letter, inside a line
// that no list stage changes and that holds no list or rule word (ChunkEdges).
// Under empty-row detection a stretch that begins with a single line end
// (after a rule) is written as it comes; only whether that line end becomes
// a line break waits for an empty row or the stretch's end, and the HTML
// after it waits with it (HeldHtml: in memory up to a bound, then in a
// temporary file). What is held: the longest run of lines without a place
// to cut (a list, a stretch of lines that all begin with "<"), a line with a
// rule run in it, and a list word closed only further on, which waits for a
// later place.
// With headings, the heading stage (between links and rules) takes its input
// cut only where LatestHeadingCut allows, a few lines held back at most; a
// line longer than a chunk is then held to its end.
// Where the stages cannot be cut at all (the Text Block list transform,
// replacements of CR or LF) the text is held until it ends.
class StreamConverter {
 public:
  // `expected_size` (the source's size, when known) only scales the progress
  // shown; `chunk_bytes` is small only in tests.
  StreamConverter(std::string_view title, const EngineContext& ctx, HtmlSink sink,
                  std::uint64_t expected_size = 0, std::size_t chunk_bytes = kStreamChunkBytes);

  StreamConverter(const StreamConverter&) = delete;
  StreamConverter& operator=(const StreamConverter&) = delete;

  // The next bytes of the text, cut anywhere. False once the conversion was
  // stopped (StopRequested, or Cancel in the progress window) or the sink
  // failed; later calls then do nothing.
  bool Add(std::string_view bytes);

  // The end of the text: converts what is left and writes the footer. False
  // as for Add.
  bool Finish();

 private:
  // A chunk of the list stages' input that the worker thread puts through
  // the list and layout stages while this thread reads and converts the
  // next lines and writes what is done.
  struct ChunkJob {
    std::string text;
    ChunkEdges edges;
    std::optional<WorkingText> html;  // the result, before the line ends are collapsed
    bool converted = false;           // false: stopped, or refused (edges.refused)
  };

  // Lines on their way through the line stages on the line worker: the
  // next lines are read and the lines before are cut into chunks and written
  // while the worker converts them.
  struct LineJob {
    std::string input;
    std::optional<WorkingText> output;
  };

  void ConvertChunk(ChunkJob& job) const;
  // Waits for the chunk with the worker and hands its HTML on, or puts its
  // text back when it could not be cut there; false when the conversion was
  // stopped.
  bool CollectChunk();
  bool Emit(std::string_view html);
  void RunHeadingStagesOn(std::string_view lines, bool last);
  void RunLineStagesOn(std::string_view lines);
  void TakeConvertedLines();
  void RunLineStagesHere(std::string_view lines);
  bool PassOnLongLine();
  void TakeLineStageOutput(std::string_view lines);
  void AppendText(std::string_view lines);
  void MoveTextBefore(std::size_t cut, std::string& chunk);
  void PutTextBack(std::string_view chunk);
  void CutBlocks();
  enum class CutKind { kNone, kInParagraph, kAfterParagraph, kInsideLine, kInsideLineClosed };
  CutKind KindOfCut(std::string_view text, std::size_t line_start, std::size_t cut) const;
  std::size_t LatestChunkCut(CutKind& kind);
  std::size_t LatestCutInsideLine(CutKind& kind);
  bool ConvertBlocks(std::string_view blocks, bool last);
  bool HandOnHtml(std::string_view html, const ChunkEdges& edges, bool last);
  bool Hold(std::string_view html);
  bool ReleaseHeld(bool with_line_break);
  bool EmitCollapsed(std::string_view body, bool last);
  bool CheckPoint();
  bool StopNoticed();

  const EngineContext& ctx_;
  // The stages only process events: the streamed conversion shows progress
  // by the bytes it has taken in.
  EventsOnlyObserver events_;
  EngineContext stage_ctx_;
  ConversionObserver quiet_;
  EngineContext worker_ctx_;
  HtmlSink sink_;
  StagePlan plan_;
  StagePlan piece_plan_;  // the line stages on a piece of a long line: the rules looked at apart
  bool framed_;
  bool cut_lines_;
  bool cut_long_lines_;  // no replacement takes a blank away, no smart punctuation
  bool tab_paragraphs_;  // TABs begin paragraphs: a cut between two TABs closes the paragraph
  bool cut_blocks_;
  bool cut_after_rows_;           // paragraphs end at an empty row (see KindOfCut)
  bool cut_before_empty_lines_;   // an empty line does not end a paragraph
  bool may_leave_line_end_open_;  // see ChunkEdges: the paragraph stage's bytes go out as written
  std::size_t chunk_bytes_;
  std::uint64_t expected_size_;
  std::uint64_t taken_ = 0;
  bool stopped_ = false;

  std::string raw_;                         // input not yet through the line stages
  LongLineCuts long_line_cuts_;             // where the line raw_ ends in may be cut
  bool line_held_ = false;                  // the line raw_ ends in is not cut (a rule run in it)
  HeadingWindow heading_window_;            // links-stage output not yet through the headings
  PageHeadings headings_;                   // the ids given so far
  std::string text_;                        // line-stage output not yet through the rest
  std::size_t text_scanned_ = 0;            // cuts up to here have been looked at
  std::size_t lines_end_ = 0;               // just after the last CR LF of text_, 0 without one
  std::size_t lines_looked_at_ = SIZE_MAX;  // lines_end_ when no cut between lines was found
  // The last line of text_ (from lines_end_), to be cut inside: it holds no
  // list or rule word up to words_checked_ (line_blocked_: it holds one, or
  // is no ordinary line for the lists), and no place before inside_scanned_ is
  // left to look at.
  std::size_t words_checked_ = 0;
  std::size_t inside_scanned_ = 0;
  bool line_blocked_ = false;
  bool open_before_ = false;         // text_ begins inside a paragraph of the last chunk
  bool inside_line_before_ = false;  // ... and inside a line of it
  std::size_t retry_size_ = 0;       // size text_ must reach before the next try
  bool line_end_open_ = false;       // a stretch's first line end waits for its choice
  HeldHtml held_;                    // the HTML after it, not yet collapsed (16 chunks in memory)
  std::string collapse_carry_;       // trailing line ends held back from the collapse
  bool body_started_ = false;        // body text went out before the carry
  std::string scratch_;
  // Last, so that a chunk still with the worker is waited for before the
  // rest goes.
  std::unique_ptr<ChunkJob> in_flight_;
  std::unique_ptr<ChunkJob> spare_job_;  // the last one collected, its buffers kept for the next
  StageWorker block_worker_;
  LineJob line_jobs_[2];  // the one with the worker and the one whose output is taken
  int next_line_job_ = 0;
  StageWorker line_worker_;
};

}  // namespace vellicor

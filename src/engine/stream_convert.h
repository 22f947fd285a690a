#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "engine/chunk_edges.h"
#include "engine/run_context.h"
#include "engine/stage_pipeline.h"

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
// What is held: the longest run of lines without such a place (a list, a
// stretch of lines that all begin with "<"), and a few rare cases that wait
// for a later place: a list word closed only further on, and a paragraph
// that opens a stretch with a single line end under empty-row detection.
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
  // Forwards only the event processing of the stages: the streamed
  // conversion shows progress by the bytes it has taken in.
  class EventsOnly : public ConversionObserver {
   public:
    explicit EventsOnly(ConversionObserver& inner) : inner_(inner) {}
    void ProcessPendingEvents() override { inner_.ProcessPendingEvents(); }

   private:
    ConversionObserver& inner_;
  };

  // A chunk of the list stages' input that the worker thread puts through
  // the list and layout stages while this thread reads and converts the
  // next lines and writes what is done.
  struct ChunkJob {
    std::string text;
    ChunkEdges edges;
    std::string html;        // the result, before the line ends are collapsed
    bool converted = false;  // false: stopped, or refused (edges.refused)
  };

  void ConvertChunk(ChunkJob& job) const;
  // Waits for the chunk with the worker and hands its HTML on, or puts its
  // text back when it could not be cut there; false when the conversion was
  // stopped.
  bool CollectChunk();
  bool Emit(std::string_view html);
  void RunLineStagesOn(std::string_view lines);
  void CutBlocks();
  enum class CutKind { kNone, kInParagraph, kAfterParagraph };
  CutKind KindOfCut(std::string_view text, std::size_t line_start, std::size_t cut) const;
  std::size_t LatestChunkCut(CutKind& kind);
  bool ConvertBlocks(std::string_view blocks, bool last);
  bool EmitCollapsed(std::string_view body, bool last);
  bool CheckPoint();
  bool StopNoticed();

  const EngineContext& ctx_;
  EventsOnly events_;
  EngineContext stage_ctx_;
  ConversionObserver quiet_;
  EngineContext worker_ctx_;
  HtmlSink sink_;
  StagePlan plan_;
  bool framed_;
  bool cut_lines_;
  bool cut_blocks_;
  bool cut_after_rows_;          // paragraphs end at an empty row (see KindOfCut)
  bool cut_before_empty_lines_;  // an empty line does not end a paragraph
  std::size_t chunk_bytes_;
  std::uint64_t expected_size_;
  std::uint64_t taken_ = 0;
  bool stopped_ = false;

  std::string raw_;               // input not yet through the line stages
  std::string text_;              // line-stage output not yet through the rest
  std::size_t text_scanned_ = 0;  // cuts up to here have been looked at
  bool open_before_ = false;      // text_ begins inside a paragraph of the last chunk
  std::size_t retry_size_ = 0;    // size text_ must reach before the next try
  std::string collapse_carry_;    // trailing line ends held back from the collapse
  bool body_started_ = false;     // body text went out before the carry
  std::string scratch_;
  // Last, so that a chunk still with the worker is waited for before the
  // rest goes.
  std::unique_ptr<ChunkJob> in_flight_;
  std::future<void> worker_;
};

}  // namespace vellicor

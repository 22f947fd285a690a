#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
// The list, paragraph and TAB stages then run on chunks of their input cut
// only where none of them carries anything over: behind a single empty row
// that follows a line which is no list line and holds no rule or list word,
// with every list block of the chunk closed inside it (see IsNeutralEmptyRow
// in the source). At such a place no list group is open, a paragraph has just
// ended at the empty row, and the next chunk starts as a text of its own
// would. Line ends are collapsed across chunk edges by
// holding back a trailing run of them, and only the last chunk gets the
// end-of-text rules. Where no such place exists (line-break formatting, TAB
// paragraphs, the Text Block list transform, replacements of CR or LF) the
// stretch simply grows until one comes or the text ends.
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

  bool Emit(std::string_view html);
  void RunLineStagesOn(std::string_view lines);
  void CutBlocks();
  std::size_t NextBlockCut();
  bool ConvertBlocks(std::string_view blocks, bool last);
  bool EmitCollapsed(std::string_view body, bool last);
  bool CheckPoint();
  bool StopNoticed();

  const EngineContext& ctx_;
  EventsOnly events_;
  EngineContext stage_ctx_;
  HtmlSink sink_;
  StagePlan plan_;
  bool framed_;
  bool cut_lines_;
  bool cut_blocks_;
  std::size_t chunk_bytes_;
  std::uint64_t expected_size_;
  std::uint64_t taken_ = 0;
  bool stopped_ = false;

  std::string raw_;               // input not yet through the line stages
  std::string text_;              // line-stage output not yet through the rest
  std::size_t text_scanned_ = 0;  // empty rows before this have been looked at
  std::size_t block_cut_ = 0;     // the last place text_ may be cut, 0 for none
  std::size_t retry_size_ = 0;    // size text_ must reach before the next try
  std::string collapse_carry_;    // trailing line ends held back from the collapse
  bool body_started_ = false;     // body text went out before the carry
  std::string scratch_;
};

}  // namespace vellicor

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/headings.h"
#include "engine/run_context.h"
#include "engine/stage_pipeline.h"
#include "engine/stream_convert.h"

namespace vellicor {

// The first of the two passes over a streamed text that gets a table of
// contents: only the stages up to the headings run (symbols, links,
// headings), on pieces cut as the streamed conversion cuts the heading
// stage's input, and only the headings are kept. So the table lists exactly
// the headings and ids that the second pass, the conversion, writes, while
// memory stays a few lines of text and the list of headings.
class HeadingScanner {
 public:
  // `chunk_bytes` is small only in tests.
  explicit HeadingScanner(const EngineContext& ctx, std::size_t chunk_bytes = kStreamChunkBytes);

  // The next bytes of the text, cut anywhere. False once the conversion was
  // stopped (StopRequested, or Cancel in the progress window).
  bool Add(std::string_view bytes);

  // The end of the text. False as for Add.
  bool Finish();

  // The table of contents of the headings found (ContentsList).
  std::string Contents() const;

 private:
  bool ScanLines(std::string_view lines, bool last);
  bool Stopped();

  const EngineContext& ctx_;
  StagePlan plan_;
  bool cut_lines_;
  std::size_t chunk_bytes_;
  std::string raw_;               // input not yet through the symbols and links
  HeadingWindow heading_window_;  // links-stage output not yet through the headings
  PageHeadings headings_{true};
};

}  // namespace vellicor

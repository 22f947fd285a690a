#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// The bar of the current mode to `percent`; nothing outside the file modes.
void ShowProgress(const EngineContext& ctx, int percent);

// How much work a stage does between two looks at the stop requests: this
// many bytes of its input, or of text it copies in one piece. Small enough
// that a look comes every few milliseconds even in a sanitizer build or where
// fresh memory is slow to fill, large enough that looking (two atomic reads)
// costs nothing measurable.
inline constexpr std::size_t kCheckInterval = std::size_t{64} * 1024;

// The position of one conversion's bar: it only moves forward.
struct ConversionProgress {
  int shown = 0;
};

// Where a stage of a conversion looks at the stop and cancel requests and
// reports how far it has got. ConvertText gives each stage one that covers
// the stage's share of the bar; the stage calls Reached with its position in
// its input as its loop goes on, and every kCheckInterval bytes the check
// point looks: it moves the bar, lets the host handle pending events, turns a
// Cancel of the progress window into a stop request and says whether the
// conversion is being stopped. The stage then returns at once; what it has
// built is thrown away, as ConvertText yields nothing for a stopped run.
//
// A default check point never looks and never stops: it serves the stages
// when they run on their own, outside a conversion.
class CheckPoint {
 public:
  CheckPoint() = default;

  // A stage reading `input`, whose share of the bar runs from `from` to `to`
  // percent.
  CheckPoint(const EngineContext& ctx, ConversionProgress& progress, std::string_view input,
             int from, int to);

  // The same for work that is not one string: `size` bytes in all, the
  // positions counted by the stage (the rows of a table).
  CheckPoint(const EngineContext& ctx, ConversionProgress& progress, std::size_t size, int from,
             int to);

  // Pass `index` of `count` of a stage that reads its text several times,
  // each pass reading `input`: the stage's share of the bar split evenly.
  CheckPoint ForPass(std::string_view input, int index, int count) const;

  // A piece of work inside the stage (one table cell) reading `piece`: looks
  // as often, and leaves the bar where the stage has got it.
  CheckPoint Within(std::string_view piece) const;

  // The stage has got `position` bytes into its input; true when the
  // conversion is being stopped.
  bool Reached(std::size_t position) { return position >= next_look_ && Look(position); }
  // The same with a pointer into the stage's input.
  bool Reached(const char* where) { return ctx_ != nullptr && Reached(PositionOf(where)); }

  // Appends `piece` (a part of the stage's input, or any text) to `out`,
  // looking after every kCheckInterval bytes, so a long stretch copied in one
  // go cannot hold a stop up. True when the conversion is being stopped;
  // `out` then holds only part of the piece.
  bool Append(std::string& out, std::string_view piece);

  // Between stages: the stop request (a Cancel becomes one), without waiting
  // for an amount of work. False for a default check point.
  bool Stopping() const;

 private:
  bool Look(std::size_t position);
  std::size_t PositionOf(const char* where) const;

  const EngineContext* ctx_ = nullptr;
  ConversionProgress* progress_ = nullptr;
  const char* input_ = nullptr;  // null when positions are counted by the stage
  std::size_t size_ = 0;
  int from_ = 0;
  int to_ = 0;
  std::size_t position_ = 0;  // where the last look found the stage
  std::size_t next_look_ = SIZE_MAX;
};

// True when the conversion of `ctx` is being stopped; a Cancel of the
// progress window becomes a stop request here.
bool StopRequestedOrCancelled(const EngineContext& ctx);

}  // namespace vellicor

/*
 * Check points through which a conversion stage reports progress and watches for stop requests. A
 * stage's CheckPoint maps its byte position onto its own share of the bar. Reached calls Look only
 * once the position passes next_look_. Look moves the shared ConversionProgress (forward only),
 * lets the observer handle events and reads the stop flags. ForPass and Within derive check points
 * for the passes of a stage and for pieces inside it, and Append copies long text in
 * interval-sized slices so that a long copy still gets its looks.
 */
#include "engine/progress.h"

#include <functional>

namespace vellicor {
namespace {

// Linear mapping of position onto the share; for example, from 10 to 30 at position 50 of 200
// gives done 0.25 and 10 + 5 = 15. An empty size, or a position at or past the end, gives `to`.
int PercentAt(int from, int to, std::size_t position, std::size_t size) {
  if (size == 0 || position >= size) return to;
  const double done = static_cast<double>(position) / static_cast<double>(size);
  return from + static_cast<int>(done * (to - from));
}

}  // namespace

void ShowProgress(const EngineContext& ctx, int percent) {
  switch (ctx.run.ConversionMode) {
    case ConversionMode::SingleFile:
      ctx.observer.SetStatusProgress(percent);
      break;
    case ConversionMode::FilesList:
      ctx.observer.SetFileProgress(percent);
      break;
    default:
      break;
  }
}

bool StopRequestedOrCancelled(const EngineContext& ctx) {
  // The Cancel flag is copied into StopRequested, so every later check sees a single flag.
  if (ctx.run.ProgressCancelled) ctx.run.StopRequested = true;
  return ctx.run.StopRequested;
}

CheckPoint::CheckPoint(const EngineContext& ctx, ConversionProgress& progress,
                       std::string_view input, int from, int to)
    : CheckPoint(ctx, progress, input.size(), from, to) {
  input_ = input.data();
}

CheckPoint::CheckPoint(const EngineContext& ctx, ConversionProgress& progress, std::size_t size,
                       int from, int to)
    : ctx_(&ctx),
      progress_(&progress),
      size_(size),
      from_(from),
      to_(to),
      next_look_(kCheckInterval) {}

CheckPoint CheckPoint::ForPass(std::string_view input, int index, int count) const {
  if (ctx_ == nullptr || count <= 0) return {};
  const int span = to_ - from_;
  // Integer division splits the share; for example, a share from 0 to 40 with count 4 gives index
  // 1 the range 10 to 20.
  return CheckPoint(*ctx_, *progress_, input, from_ + span * index / count,
                    from_ + span * (index + 1) / count);
}

CheckPoint CheckPoint::Within(std::string_view piece) const {
  if (ctx_ == nullptr) return {};
  const int here = PercentAt(from_, to_, position_, size_);
  // The same percent at both ends keeps the bar where the stage is while the piece is worked.
  return CheckPoint(*ctx_, *progress_, piece, here, here);
}

std::size_t CheckPoint::PositionOf(const char* where) const {
  // Text that is not part of the input (a replacement word) leaves the
  // position where it was.
  const std::less_equal<const char*> not_after;
  // std::less_equal gives a total order, even for pointers outside the input; any pointer outside
  // [input_, input_ + size_] keeps the last position.
  if (input_ == nullptr || !not_after(input_, where) || !not_after(where, input_ + size_)) {
    return position_;
  }
  return static_cast<std::size_t>(where - input_);
}

bool CheckPoint::Look(std::size_t position) {
  position_ = position;
  // The next look comes one interval past this position, wherever the stage jumps to.
  next_look_ = position + kCheckInterval;
  const int percent = PercentAt(from_, to_, position, size_);
  // The bar only moves forward, so a pass or piece that maps lower leaves it unchanged.
  if (percent > progress_->shown) {
    progress_->shown = percent;
    ShowProgress(*ctx_, percent);
  }
  ctx_->observer.ProcessPendingEvents();
  return StopRequestedOrCancelled(*ctx_);
}

bool CheckPoint::Append(std::string& out, std::string_view piece) {
  // A long piece that does not fit would make the string grow, and growing
  // copies all of it at once; room made first is only claimed, not touched.
  if (piece.size() > kCheckInterval && out.capacity() - out.size() < piece.size()) {
    out.reserve(out.size() + piece.size());
  }
  while (ctx_ != nullptr && piece.size() > kCheckInterval) {
    out.append(piece.substr(0, kCheckInterval));
    piece.remove_prefix(kCheckInterval);
    // A copy looks after every interval, whatever its position says.
    if (Look(PositionOf(piece.data()))) return true;
  }
  out.append(piece);
  // The tail shorter than an interval goes through Reached, which looks only once next_look_ is
  // passed.
  return ctx_ != nullptr && Reached(PositionOf(piece.data() + piece.size()));
}

bool CheckPoint::Stopping() const {
  return ctx_ != nullptr && StopRequestedOrCancelled(*ctx_);
}

}  // namespace vellicor

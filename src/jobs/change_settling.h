#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace vellicor {

// How long a watched source must have been left alone after a change before
// it is converted again: an editor's save is often a burst of writes (or a
// new file written, then renamed over the old one), and converting in the
// middle of it would read half a file.
inline constexpr std::chrono::milliseconds kSettleTime{200};

// Which changed files are due for a conversion: a file is due once no change
// to it has come for the settle time. A change that comes while a file waits
// starts its wait again; a change that comes after it was taken (while it is
// being converted, say) makes it due again later.
class ChangeSettling {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ChangeSettling(std::chrono::milliseconds settle = kSettleTime) : settle_(settle) {}

  // File `file` changed at `now`.
  void Changed(std::size_t file, Clock::time_point now);

  // The files due at `now`, in the order of their numbers, each taken off the
  // waiting list.
  std::vector<std::size_t> TakeDue(Clock::time_point now);

  // How long from `now` until the next file is due; nothing when none waits.
  std::optional<std::chrono::milliseconds> UntilNextDue(Clock::time_point now) const;

  bool Waiting() const { return !waiting_.empty(); }

  // Forgets every file that waits.
  void Clear() { waiting_.clear(); }

 private:
  struct Wait {
    std::size_t file;
    Clock::time_point last_change;
  };
  std::chrono::milliseconds settle_;
  std::vector<Wait> waiting_;
};

}  // namespace vellicor

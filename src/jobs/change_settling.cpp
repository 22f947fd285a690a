/*
 * Keeps each changed file with the time of its last change: Changed adds or refreshes an entry,
 * TakeDue removes the entries whose settle time has passed, and UntilNextDue gives the wait until
 * the next TakeDue finds one.
 */
#include "jobs/change_settling.h"

#include <algorithm>

namespace vellicor {

void ChangeSettling::Changed(std::size_t file, Clock::time_point now) {
  const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                  [file](const Wait& wait) { return wait.file == file; });
  if (found != waiting_.end()) {
    found->last_change = now;
  } else {
    waiting_.push_back({file, now});
  }
}

std::vector<std::size_t> ChangeSettling::TakeDue(Clock::time_point now) {
  std::vector<std::size_t> due;
  std::erase_if(waiting_, [&](const Wait& wait) {
    // A file is due at exactly the settle time: with 200 ms, a change at t is taken by a check at
    // t + 200 ms.
    if (now - wait.last_change < settle_) return false;
    due.push_back(wait.file);
    return true;
  });
  std::sort(due.begin(), due.end());
  return due;
}

std::optional<std::chrono::milliseconds> ChangeSettling::UntilNextDue(Clock::time_point now) const {
  std::optional<std::chrono::milliseconds> next;
  for (const Wait& wait : waiting_) {
    const auto left =
        std::max<Clock::duration>(Clock::duration::zero(), wait.last_change + settle_ - now);
    // Rounded up, so a wait of that long finds the file due.
    const auto left_ms = std::chrono::ceil<std::chrono::milliseconds>(left);
    if (!next || left_ms < *next) next = left_ms;
  }
  return next;
}

}  // namespace vellicor

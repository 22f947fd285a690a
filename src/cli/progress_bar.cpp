#include "cli/progress_bar.h"

#include <algorithm>
#include <ostream>

namespace vellicor::cli {
namespace {

// The line stays within the 80 columns every terminal has, so it never wraps
// (a wrapped line could not be redrawn in place).
constexpr std::size_t kLineWidth = 79;
constexpr int kBarWidth = 30;

// At most `width` characters of `name`, cut between UTF-8 characters; the
// end of a long name is kept, as it tells the files apart.
std::string Fitted(std::string_view name, std::size_t width) {
  std::size_t characters = 0;
  std::size_t start = name.size();
  while (start > 0) {
    std::size_t lead = start - 1;
    while (lead > 0 && (static_cast<unsigned char>(name[lead]) & 0xC0) == 0x80) --lead;
    if (characters + 1 > width) break;
    ++characters;
    start = lead;
  }
  return std::string(name.substr(start));
}

}  // namespace

void ProgressBar::SetFile(int number, int count) {
  number_ = number;
  count_ = count;
  Draw();
}

void ProgressBar::SetName(std::string_view name) {
  name_ = name;
  Draw();
}

void ProgressBar::SetPercent(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  Draw();
}

void ProgressBar::Clear() {
  if (!shown_) return;
  out_ << '\r' << std::string(kLineWidth, ' ') << '\r' << std::flush;
  shown_ = false;
  drawn_.clear();
}

void ProgressBar::Draw() {
  if (!enabled_) return;
  const int filled = percent_ * kBarWidth / 100;
  std::string line(1, '[');
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
  line += "] ";
  const std::string percent = std::to_string(percent_);
  line.append(3 - std::min<std::size_t>(percent.size(), 3), ' ');
  line += percent;
  line += "% ";
  line += std::to_string(number_);
  line += '/';
  line += std::to_string(count_);
  line += ' ';
  line += Fitted(name_, kLineWidth > line.size() ? kLineWidth - line.size() : 0);
  if (line == drawn_) return;
  // Blanks after a shorter line wipe out what the longer one left behind.
  const std::size_t wipe = drawn_.size() > line.size() ? drawn_.size() - line.size() : 0;
  out_ << '\r' << line << std::string(wipe, ' ') << std::flush;
  drawn_ = std::move(line);
  shown_ = true;
}

}  // namespace vellicor::cli

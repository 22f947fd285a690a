#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace vellicor::cli {

// A one-line progress bar redrawn in place on a terminal: the share of the
// run done, the file being converted as "n/count" and its name. A bar that
// is not enabled writes nothing.
class ProgressBar {
 public:
  ProgressBar(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}
  ~ProgressBar() { Clear(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void SetFile(int number, int count);
  void SetName(std::string_view name);
  void SetPercent(int percent);

  // Removes the bar from its line, so that a message can be written there;
  // the next change draws it again.
  void Clear();

 private:
  void Draw();

  std::ostream& out_;
  bool enabled_;
  bool shown_ = false;
  int number_ = 0;
  int count_ = 0;
  int percent_ = 0;
  std::string name_;
  std::string drawn_;
};

}  // namespace vellicor::cli

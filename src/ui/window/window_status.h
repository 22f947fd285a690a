#pragma once

#include <QString>
#include <array>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace vellicor {

// The parts of the main window's status bar, left to right. Their values
// are their positions and name the labels (StatusPart0 ... StatusPart4).
enum class StatusPart {
  kNotice = 0,      // run and list notices
  kProgress = 1,    // under the Single File progress bar
  kNumLock = 2,     // Num Lock on the text pages
  kInsertMode = 3,  // insert or overwrite in the text pages' editors
  kEncoding = 4,    // the output encoding
};

// The five parts of the main window's status bar.
class WindowStatus {
 public:
  static constexpr int kParts = 5;

  // Builds the parts into `bar`; every part starts as " ".
  explicit WindowStatus(QStatusBar* bar);

  void Set(StatusPart part, const QString& text);
  QString Text(StatusPart part) const;

  // The bar over the progress part that a Single File run moves.
  QProgressBar* ProgressBar() const { return progress_bar_; }

 private:
  std::array<QLabel*, kParts> parts_{};
  QProgressBar* progress_bar_ = nullptr;
};

}  // namespace vellicor

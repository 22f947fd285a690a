#pragma once

#include <QString>
#include <array>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace vellicor {

// The five parts of the main window's status bar: 0 run and list notices,
// 1 under the Single File progress bar, 2 Num Lock, 3 insert mode, 4 the
// output encoding.
class WindowStatus {
 public:
  static constexpr int kParts = 5;

  // Builds the parts into `bar`; every part starts as " ".
  explicit WindowStatus(QStatusBar* bar);

  void Set(int part, const QString& text);
  QString Text(int part) const;

  // The bar over part 1 that a Single File run moves.
  QProgressBar* ProgressBar() const { return progress_bar_; }

 private:
  std::array<QLabel*, kParts> parts_{};
  QProgressBar* progress_bar_ = nullptr;
};

}  // namespace vellicor

#pragma once

#include <QScrollArea>

namespace vellicor {

// A page that keeps its natural size where there is room and scrolls where
// the screen is too small for it (a big scale factor, a small screen), so
// its window can shrink to fit. The focused control is scrolled into view.
class ScrollingPage : public QScrollArea {
 public:
  explicit ScrollingPage(QWidget* page, QWidget* parent = nullptr);

  // The page's own size hint: a window sized by it shows the page whole.
  QSize sizeHint() const override;
  // Room for a little of the page: the rest scrolls.
  QSize minimumSizeHint() const override;
};

}  // namespace vellicor

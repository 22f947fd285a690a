#include "ui/common/scrolling_page.h"

#include <QApplication>

namespace vellicor {

ScrollingPage::ScrollingPage(QWidget* page, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // Tab goes through the page's controls, never stops at the area itself.
  setFocusPolicy(Qt::NoFocus);
  setWidget(page);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now))
      ensureWidgetVisible(now);
  });
}

QSize ScrollingPage::sizeHint() const {
  const int frame = 2 * frameWidth();
  return widget() != nullptr ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
}

QSize ScrollingPage::minimumSizeHint() const {
  // Two lines of text and a scroll bar's width of room.
  const int line = fontMetrics().height();
  return QSize(8 * line, 4 * line);
}

}  // namespace vellicor

/*
 * A QLabel drawn as an underlined link with a pointing-hand cursor: blue text normally, red while
 * the mouse is over it, emitting clicked on a left-button release inside it.
 */
#include "ui/link_label.h"

#include <QMouseEvent>

namespace vellicor {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setCursor(Qt::PointingHandCursor);
  // The starting blue is set through the same path that hovering uses.
  SetHot(false);
}

void LinkLabel::SetHot(bool hot) {
  hot_ = hot;
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, hot ? QColor(255, 0, 0) : QColor(0, 0, 255));
  setPalette(colours);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
  SetHot(true);
  QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
  SetHot(false);
  QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the label, after dragging off it, is not a click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace vellicor

#include "ui/common/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/access/accessible_roles.h"
#include "ui/access/readable_colours.h"

namespace vellicor {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Room for the focus frame around the text.
  setContentsMargins(2, 1, 2, 1);
  SetAccessibleRole(this, QAccessible::Link);
  SetHot(false);
}

void LinkLabel::SetHot(bool hot) {
  hot_ = hot;
  QPalette colours = palette();
  const QColor wanted = hot ? QColor(255, 0, 0) : QColor(0, 0, 255);
  colours.setColor(QPalette::WindowText,
                   ReadableOn(wanted, colours.color(QPalette::Active, backgroundRole())));
  setPalette(colours);
}

bool LinkLabel::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // Red while under the mouse or holding the focus.
      SetHot(underMouse() || hasFocus());
      break;
    default:
      break;
  }
  return handled;
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // The focus shows as a frame as well, not by the colour alone.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    emit clicked();
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

}  // namespace vellicor

/*
 * Turns a plain label into a link. The constructor sets the underlined, blue, hand-pointer look.
 * event() recolours the label whenever the pointer or the focus arrives or leaves. A left-button
 * release inside it, or Enter, Return or Space, emits clicked.
 */
#include "ui/common/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vellicor {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Sets the starting colour through the same path as later changes, so hot_ and the palette agree
  // from the start.
  SetHot(false);
}

void LinkLabel::SetHot(bool hot) {
  hot_ = hot;
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, hot ? QColor(255, 0, 0) : QColor(0, 0, 255));
  setPalette(colours);
}

bool LinkLabel::event(QEvent* event) {
  // The base handling runs first and its result is returned unchanged; the recolouring is only a
  // side effect.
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
  // A click counts only when the button is released inside the label, so pressing on it and
  // dragging off does nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    emit clicked();
    // Accepted and not passed to the base, so the key is not handed on to the parent as an ignored
    // event would be.
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

}  // namespace vellicor

#include "ui/common/screen_fit.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace vellicor {
namespace {

long long Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

// How much of a window must show on a screen to be found and dragged back:
// its title bar's height and a good part of its width.
constexpr int kGraspHeight = 32;
constexpr int kGraspWidth = 120;

// The border the window manager is assumed to draw around a window it has
// not framed yet.
constexpr int kFrameBorder = 4;

}  // namespace

QRect FitInside(const QRect& wanted, const QRect& area) {
  if (area.isEmpty()) return wanted;
  QRect fitted(wanted.topLeft(), wanted.size().boundedTo(area.size()).expandedTo(QSize(1, 1)));
  fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width() + 1));
  fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height() + 1));
  return fitted;
}

QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& areas, const QRect& primary) {
  const QRect* best = nullptr;
  long long best_overlap = 0;
  for (const QRect& area : areas) {
    const long long overlap = Area(stored.intersected(area));
    if (overlap > best_overlap) {
      best_overlap = overlap;
      best = &area;
    }
  }
  // The top strip of the window, where its title bar is grasped.
  const QRect grasp(stored.left(), stored.top(), stored.width(), kGraspHeight);
  const bool reachable =
      best != nullptr && std::any_of(areas.begin(), areas.end(), [&](const QRect& area) {
        const QRect shown = grasp.intersected(area);
        return shown.width() >= std::min(kGraspWidth, stored.width()) && shown.height() > 0;
      });
  if (!reachable) {
    QRect centred(QPoint(), stored.size());
    centred.moveCenter(primary.center());
    return FitInside(centred, primary);
  }
  return FitInside(stored, *best);
}

QList<QRect> AvailableScreenAreas() {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens())
    areas.append(screen->availableGeometry());
  return areas;
}

QRect PrimaryScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins WindowFrame(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                       frame.right() - inner.right(), frame.bottom() - inner.bottom());
  if (!known.isNull()) return known;
  // Until the window manager has framed the window its frame is unknown:
  // room for a title bar and thin borders, so the window is not pushed
  // partly off the screen once it gets them.
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return QMargins(kFrameBorder, title + kFrameBorder, kFrameBorder, kFrameBorder);
}

QList<QRect> AreasWithin(const QList<QRect>& areas, const QMargins& frame) {
  QList<QRect> inner;
  for (const QRect& area : areas) inner.append(area.marginsRemoved(frame));
  return inner;
}

void KeepOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  // The frame (title bar, borders) counts: the window manager adds it
  // around the window's own geometry.
  const QMargins frame = WindowFrame(*window);
  const QRect area = screen->availableGeometry().marginsRemoved(frame);
  const QRect fitted = FitInside(window->geometry(), area);
  QLayout* layout = window->layout();
  if (fitted.size() != window->size() && layout != nullptr &&
      layout->sizeConstraint() == QLayout::SetFixedSize) {
    // A dialog of fixed size that the screen cannot hold: it keeps a fixed
    // size, the screen's, and its pages scroll where they can.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setFixedSize(fitted.size().expandedTo(layout->minimumSize()));
  }
  const QSize size = fitted.size().expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  // move() places the frame's corner.
  const QPoint corner = fitted.topLeft() - QPoint(frame.left(), frame.top());
  if (corner != window->pos()) window->move(corner);
}

bool DialogScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isWindow()) KeepOnScreen(dialog);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vellicor

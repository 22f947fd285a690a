#include "ui/common/screen_fit.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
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

void KeepOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The frame (title bar, borders) counts: the window manager adds it
  // around the window's own geometry.
  const QRect frame = window->frameGeometry();
  const QSize frame_extra = frame.size() - window->size();
  const QRect fitted = FitInside(frame, area);
  const QSize size = (fitted.size() - frame_extra).expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  if (fitted.topLeft() != frame.topLeft()) window->move(fitted.topLeft());
}

bool DialogScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isWindow()) KeepOnScreen(dialog);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vellicor

#include "ui/window/window_place.h"

#include <QWidget>

#include "ui/common/screen_fit.h"

namespace vellicor {

QRect OpeningGeometry(const Settings& settings, QSize natural_size, const QList<QRect>& areas,
                      const QRect& primary) {
  if (settings.WindowWidth > 0 && settings.WindowHeight > 0) {
    const QRect stored(settings.WindowLeft, settings.WindowTop, settings.WindowWidth,
                       settings.WindowHeight);
    return PlaceOnScreens(stored, areas, primary);
  }
  QRect centred(QPoint(), natural_size);
  centred.moveCenter(primary.center());
  return FitInside(centred, primary);
}

void RestoreWindowPlace(QWidget& window, const Settings& settings) {
  // The window's own geometry, without the frame the window manager adds.
  const QMargins frame = WindowFrame(window);
  const QRect primary = PrimaryScreenArea().marginsRemoved(frame);
  if (primary.isEmpty()) return;
  const QRect geometry =
      OpeningGeometry(settings, window.size(), AreasWithin(AvailableScreenAreas(), frame), primary);
  // The minimum size may be larger than a small screen; the pages then
  // scroll inside the window instead of leaving it.
  window.setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(window.minimumSize())));
  if (settings.WindowMaximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void StoreWindowPlace(const QWidget& window, Settings& settings) {
  const QRect normal =
      window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  settings.WindowLeft = normal.left();
  settings.WindowTop = normal.top();
  settings.WindowWidth = normal.width();
  settings.WindowHeight = normal.height();
  settings.WindowMaximized = window.isMaximized();
}

}  // namespace vellicor

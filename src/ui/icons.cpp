#include "ui/icons.h"

#include <QPainter>
#include <QPixmap>

// The icons live in a static library, so their resource must be registered
// by hand (outside any namespace, as Qt's macro requires).
static void RegisterIconResources() {
  Q_INIT_RESOURCE(icons);
}

namespace vellicor {
namespace {

void EnsureResources() {
  static const bool registered = [] {
    RegisterIconResources();
    return true;
  }();
  (void)registered;
}

// The normal rendering with a soft light wash, shown under the pointer.
QPixmap HotPixmap(const QIcon& normal, int size) {
  QPixmap pixmap = normal.pixmap(size, size);
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.fillRect(pixmap.rect(), QColor(255, 255, 255, 60));
  return pixmap;
}

}  // namespace

QIcon ToolbarIcon(const char* name) {
  EnsureResources();
  const QString path = QString(":/icons/%1.svg").arg(name);
  QIcon normal(path);
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    icon.addPixmap(normal.pixmap(size, size), QIcon::Normal);
    icon.addPixmap(HotPixmap(normal, size), QIcon::Active);
  }
  return icon;
}

QIcon ProgramIcon() {
  EnsureResources();
  return QIcon(":/icons/vellicor.svg");
}

}  // namespace vellicor

#include "ui/common/icons.h"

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

// The freedesktop icon names of our icons, looked up in the user's icon
// theme first so that the toolbars match the desktop. The tip picture is an
// illustration, not a command, and always comes from our own set.
struct ThemeName {
  const char* ours;
  const char* theme;
};
constexpr ThemeName kThemeNames[] = {
    {"add-files", "list-add"},
    {"add-folder", "folder-open"},
    {"remove-from-list", "list-remove"},
    {"cut", "edit-cut"},
    {"copy", "edit-copy"},
    {"paste", "edit-paste"},
    {"font", "preferences-desktop-font"},
    {"start", "media-playback-start"},
    {"stop", "media-playback-stop"},
    {"view-in-browser", "internet-web-browser"},
    {"options", "preferences-system"},
    {"browse-input", "document-open"},
    {"browse-output", "document-save-as"},
    {"vellicor", "org.vellicor.Vellicor"},
};

QString ThemeNameOf(const char* name) {
  for (const ThemeName& entry : kThemeNames) {
    if (qstrcmp(entry.ours, name) == 0) return QString::fromLatin1(entry.theme);
  }
  return {};
}

// The theme's icon of that name, or ours from the resources.
QIcon ThemedOrOwnIcon(const char* name) {
  EnsureResources();
  QIcon own(QString(":/icons/%1.svg").arg(name));
  const QString theme_name = ThemeNameOf(name);
  if (theme_name.isEmpty() || !QIcon::hasThemeIcon(theme_name)) return own;
  return QIcon::fromTheme(theme_name, own);
}

}  // namespace

QIcon ToolbarIcon(const char* name) {
  const QIcon normal = ThemedOrOwnIcon(name);
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    icon.addPixmap(normal.pixmap(size, size), QIcon::Normal);
    icon.addPixmap(HotPixmap(normal, size), QIcon::Active);
  }
  return icon;
}

QIcon ProgramIcon() {
  return ThemedOrOwnIcon("vellicor");
}

}  // namespace vellicor

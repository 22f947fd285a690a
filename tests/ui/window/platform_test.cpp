// What the desktop program takes from the platform: icons from the user's
// icon theme with our own as the fallback, and the configuration folder.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt_strings.h"
#include "platform/system_info.h"
#include "ui/common/icons.h"

using namespace vellicor;

namespace {

QColor CentreOf(const QIcon& icon) {
  return icon.pixmap(24, 24).toImage().pixelColor(12, 12);
}

// Puts the theme and search path back when a test ends.
struct ThemeRestorer {
  QString name = QIcon::themeName();
  QStringList paths = QIcon::themeSearchPaths();
  ~ThemeRestorer() {
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(name);
  }
};

}  // namespace

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void ThemeIconsComeFirstWithOursAsTheFallback() {
    const QColor own_cut = CentreOf(ToolbarIcon("cut"));
    ThemeRestorer restore;
    QTemporaryDir themes;
    QDir(themes.path()).mkpath("plain/16x16/actions");
    QFile index(themes.path() + "/plain/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=Plain\nDirectories=16x16/actions\n\n"
        "[16x16/actions]\nSize=16\nType=Threshold\nContext=Actions\n");
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(themes.path() + "/plain/16x16/actions/edit-cut.png"));

    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName("plain");
    QCOMPARE(CentreOf(ToolbarIcon("cut")), QColor(Qt::red));
    // The theme lacks edit-copy: our own icon is drawn, not an empty one.
    const QIcon copy = ToolbarIcon("copy");
    QVERIFY(!copy.isNull());
    QVERIFY(CentreOf(copy) != QColor(Qt::red));
    QVERIFY(!ProgramIcon().isNull());

    QIcon::setThemeName(restore.name);
    QIcon::setThemeSearchPaths(restore.paths);
    QCOMPARE(CentreOf(ToolbarIcon("cut")), own_cut);
  }

  void ConfigFolderIsTheToolkitsApplicationConfigFolder() {
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("Vellicor");
    QCoreApplication::setApplicationName("Vellicor");
    const QString qt_folder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/";
    const QString ours = ToQt(UserConfigFolder());
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    QCOMPARE(ours, qt_folder);
  }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"

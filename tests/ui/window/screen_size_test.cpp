// Any screen: the main window opens where it was closed, brought back onto a
// screen when that place is gone, and dialogs open within their screen.
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/common/screen_fit.h"
#include "ui/common/scrolling_page.h"
#include "ui/window/window_place.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

class ScreenSizeTest : public QObject {
  Q_OBJECT

 private slots:
  void PlaceOnScreens_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    // Two screens side by side; the left one is the primary.
    QTest::newRow("on the left screen") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
    QTest::newRow("mostly on the right screen")
        << QRect(1800, 100, 800, 600) << QRect(1920, 100, 800, 600);
    QTest::newRow("larger than its screen")
        << QRect(2000, 0, 2000, 1500) << QRect(1920, 0, 1280, 1024);
    QTest::newRow("on a screen that is gone")
        << QRect(-3000, 200, 800, 600) << QRect(560, 220, 800, 600);
    QTest::newRow("title bar above every screen")
        << QRect(300, -590, 800, 600) << QRect(560, 220, 800, 600);
  }

  void PlaceOnScreens() {
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    const QRect left(0, 0, 1920, 1040);
    const QRect right(1920, 0, 1280, 1024);
    QCOMPARE(vellicor::PlaceOnScreens(stored, {left, right}, left), expected);
  }

  void APlaceOutsideEveryScreenOpensOnTheScreen() {
    AppFixture fixture;
    fixture.WriteFile("program/tarnwick.ini",
                      "[Parameters for Vellicor]\r\n\r\nWindowLeft=-20000\r\nWindowTop=-20000\r\n"
                      "WindowWidth=5000\r\nWindowHeight=4000\r\nWindowMaximized=0\r\n");
    fixture.Launch();
    const QRect area = fixture.Window().screen()->availableGeometry();
    QVERIFY2(area.contains(fixture.Window().geometry().topLeft()),
             qPrintable(QString("%1,%2").arg(fixture.Window().x()).arg(fixture.Window().y())));
    QVERIFY(fixture.Window().width() <= std::max(area.width(), fixture.Window().minimumWidth()));
  }

  void ThePlaceIsStoredAndComesBack() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().setGeometry(40, 30, 640, 480);  // or its minimum size
    const QRect placed = fixture.Window().geometry();
    fixture.Window().close();
    QFile file(fixture.program + "tarnwick.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains(QString("\r\nWindowLeft=40\r\nWindowTop=30\r\nWindowWidth=%1\r\n"
                                  "WindowHeight=%2\r\nWindowMaximized=0\r\n")
                              .arg(placed.width())
                              .arg(placed.height())
                              .toLatin1()));
    file.close();

    AppFixture again;
    QFile::copy(fixture.program + "tarnwick.ini", again.program + "tarnwick.ini");
    again.Launch();
    QCOMPARE(again.Window().size(), placed.size());
  }

  // German words are longer: the pages then scroll rather than widen the
  // window beyond the screen (800x600 offscreen), every page alike.
  void TheMainWindowInGermanFitsASmallScreen() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.WriteFile("program/tarnwick.ini",
                      "[Parameters for Vellicor]\r\n\r\nLanguage=Deutsch\r\n");
    fixture.Launch();
    const QRect area = fixture.Window().screen()->availableGeometry();
    const QSize least =
        fixture.Window().minimumSizeHint().expandedTo(fixture.Window().minimumSize());
    QVERIFY2(least.width() <= area.width() && least.height() <= area.height(),
             qPrintable(QString("%1x%2").arg(least.width()).arg(least.height())));
    QVERIFY(area.contains(fixture.Window().geometry()));
  }

  void ADialogLargerThanTheScreenOpensWithinIt() {
    AppFixture fixture;
    fixture.Launch();  // the application keeps its dialogs within the screen
    QDialog dialog(&fixture.Window());
    dialog.resize(5000, 4000);
    dialog.show();
    const QRect area = dialog.screen()->availableGeometry();
    QVERIFY(dialog.frameGeometry().width() <= area.width());
    QVERIFY(dialog.frameGeometry().height() <= area.height());
    QVERIFY(area.contains(dialog.frameGeometry().topLeft()));
  }

  // A dialog of fixed size wider and taller than the screen (the Options
  // dialog at a big scale factor): it opens within the screen, its page
  // scrolling, and keeps its buttons.
  void AFixedSizeDialogLargerThanTheScreenScrollsItsPage() {
    AppFixture fixture;
    fixture.Launch();
    QDialog dialog(&fixture.Window());
    auto* page = new QWidget;
    page->setMinimumSize(5000, 4000);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new ScrollingPage(page));
    auto* ok = new QPushButton("OK");
    layout->addWidget(ok);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.show();
    const QRect area = dialog.screen()->availableGeometry();
    QVERIFY(area.contains(dialog.frameGeometry()));
    QVERIFY(QRect(QPoint(), dialog.size()).contains(ok->geometry()));
  }
};

QTEST_MAIN(ScreenSizeTest)
#include "screen_size_test.moc"

// Start-up with and without command-line files, and shut-down.
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Without a settings file or arguments the defaults apply. The window opens on the single-file
  // page with the combos at 1, 0 and 0, and Start stays off because no input is set.
  void NoFilesShowsTheStoredTab() {
    AppFixture fixture;
    fixture.Launch();
    QCOMPARE(fixture.Window().CurrentPage(), Page::SingleFile);
    QCOMPARE(fixture.Find<QComboBox>("AutodetectCombo")->currentIndex(), 1);
    QCOMPARE(fixture.Find<QComboBox>("TransformToCombo")->currentIndex(), 0);
    QCOMPARE(fixture.Find<QComboBox>("FlavourCombo")->currentIndex(), 0);
    QCOMPARE(fixture.Window().StatusText(StatusPart::kEncoding), QString("Encoding: none"));
    QVERIFY(!fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(fixture.Action("OpenFileAction")->isEnabled());
  }

  // An extension in capitals is still accepted. The output name keeps the base name as written and
  // takes ".html", and the input folder is stored with a trailing slash.
  void OneFileInCapitalsOpensTheSingleFilePage() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("texts/NOTES.TXT", "hello\n");
    fixture.Launch({source});
    QCOMPARE(fixture.Window().CurrentPage(), Page::SingleFile);
    QCOMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), source);
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(),
             fixture.dir.path() + "/texts/NOTES.html");
    QCOMPARE(QString::fromStdString(fixture.app->CurrentSettings().InDirectory),
             fixture.dir.path() + "/texts/");
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(!fixture.Window().SingleOutputReady());
  }

  // c.doc is dropped and the other two keep their order. Each row holds the file name, then its
  // folder with a trailing slash, then "1". The notice part stays a single space on this page.
  void SeveralFilesFillTheFilesList() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("texts/a.txt", "a");
    const QString b = fixture.WriteFile("texts/b.rtf", "{\\rtf1 b}");
    const QString other = fixture.WriteFile("texts/c.doc", "c");
    fixture.Launch({a, other, b});
    QCOMPARE(fixture.Window().CurrentPage(), Page::FilesList);
    auto* list = fixture.Find<QTreeWidget>("FilesListView");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("a.txt"));
    QCOMPARE(list->topLevelItem(1)->text(0), QString("b.rtf"));
    QCOMPARE(list->topLevelItem(0)->text(1), fixture.dir.path() + "/texts/");
    QCOMPARE(list->topLevelItem(0)->text(2), QString("1"));
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString(" "));
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
  }

  // Only .txt and .rtf are kept, in any letter case. Near misses such as ".tx" or ".txt2", names
  // without an extension and empty names are dropped, and the survivors keep their order.
  void ArgumentsWithOtherExtensionsAreIgnored() {
    const QStringList accepted =
        AcceptedStartupFiles({"a.txt", "b.TXT", "c.Rtf", "d.tx", "e.txt2", "noext", "", "f.rtf"});
    QCOMPARE(accepted, QStringList({"a.txt", "b.TXT", "c.Rtf", "f.rtf"}));
  }

  // The second app is built by hand with the fixture's folders, lock path inside the fixture
  // folder, opener and dialogs. QTRY_VERIFY polls, because the second window may hide only after
  // events are processed; the first window must stay visible throughout.
  void SecondInstanceClosesItselfAndLeavesTheFirstAlone() {
    AppFixture fixture;
    fixture.Launch();
    QVERIFY(fixture.Window().isVisible());

    DesktopEnvironment environment;
    environment.defaults.documents_folder = fixture.documents.toStdString();
    environment.defaults.program_directory = fixture.program.toStdString();
    environment.settings_folder = fixture.program.toStdString();
    environment.lock_path = fixture.dir.path() + "/vellicor.lock";
    environment.opener = &fixture.opener;
    environment.dialogs = &fixture.dialogs;
    DesktopApp second({}, environment);
    second.Start();
    QTRY_VERIFY(!second.Window().isVisible());
    QVERIFY(fixture.Window().isVisible());
  }
};

// QTEST_MAIN creates the application object and runs each private slot in turn.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"

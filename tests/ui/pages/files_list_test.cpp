// Filling the files list: Add Files, Add Folder, drops, and the Single File
// choice of source and target.
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Joins column 1 and column 0 of each top-level row, in list order; the comparisons below expect
// this to give the full path of each listed file, so a change to how the tree splits a path across
// its columns shows up here.
QStringList Rows(AppFixture& fixture) {
  QStringList rows;
  auto* list = fixture.Find<QTreeWidget>("FilesListView");
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    rows.append(list->topLevelItem(i)->text(1) + list->topLevelItem(i)->text(0));
  }
  return rows;
}

}  // namespace

class FilesListTest : public QObject {
  Q_OBJECT

 private slots:
  // Only .txt and .rtf sources are listed. Case does not matter, so notes.TXT is kept, but the
  // whole extension must match, so notes.txt2 and skip.doc are not. Files of the subfolder Z come
  // before the files of A itself. The notice counts per type: c.txt, b.txt and notes.TXT give
  // 3txt, a.rtf gives 1rtf, 4 in all.
  void AddFolderScansSubfoldersFirst() {
    AppFixture fixture;
    fixture.WriteFile("A/b.txt", "bb");
    fixture.WriteFile("A/a.rtf", "a");
    fixture.WriteFile("A/Z/c.txt", "c");
    fixture.WriteFile("A/Z/skip.doc", "x");
    fixture.WriteFile("A/notes.TXT", "n");
    fixture.WriteFile("A/notes.txt2", "n");
    fixture.Launch();
    fixture.Window().SelectPage(Page::FilesList);
    const QString folder = fixture.dir.path() + "/A";
    // Queued before the trigger, so the folder chooser opened by the action gets this folder as
    // its answer.
    fixture.dialogs.folder_answers.push_back(folder);
    fixture.Action("AddFolderAction")->trigger();
    // The chooser is expected to open in the documents folder of the fixture.
    QCOMPARE(fixture.dialogs.last_start_folder, fixture.documents);
    QCOMPARE(Rows(fixture), QStringList({folder + "/Z/c.txt", folder + "/a.rtf", folder + "/b.txt",
                                         folder + "/notes.TXT"}));
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice),
             QString("Listed Files: 4 (3txt/1rtf)"));
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
  }

  // A stop asked for during the scan leaves the list empty: c.txt, already reachable in A/Z, is
  // not listed either.
  void AddFolderStopsWhenAskedTo() {
    AppFixture fixture;
    fixture.WriteFile("A/Z/c.txt", "c");
    fixture.Launch();
    fixture.Window().SelectPage(Page::FilesList);
    fixture.dialogs.folder_answers.push_back(fixture.dir.path() + "/A");
    // Escape pressed while the scan lets events run.
    QTimer::singleShot(0, [&] { fixture.app->Run().StopRequested = true; });
    fixture.Action("AddFolderAction")->trigger();
    QCOMPARE(Rows(fixture), QStringList());
  }

  // Add Files lists a chosen file again even when it is already listed. A drop adds only files not
  // yet listed and ignores paths without a .txt or .rtf file behind them: here the extensionless
  // noext, the folder in and the folder named folder.txt.
  void AddFilesListsDuplicatesButDropsDoNot() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", "a");
    fixture.Launch();
    fixture.Window().SelectPage(Page::FilesList);
    fixture.dialogs.open_answers.push_back({a});
    fixture.dialogs.open_answers.push_back({a});
    fixture.Action("AddFilesAction")->trigger();
    fixture.Action("AddFilesAction")->trigger();
    QCOMPARE(Rows(fixture), QStringList({a, a}));
    QCOMPARE(fixture.dialogs.last_start_folder, fixture.documents);

    const QString other = fixture.WriteFile("other/b.rtf", "b");
    // mkpath makes folder.txt a folder, so its .txt name alone must not make it a source.
    QDir(fixture.dir.path()).mkpath("folder.txt");
    fixture.Window().OnFilesDropped({a, other, fixture.dir.path() + "/noext",
                                     fixture.dir.path() + "/in",
                                     fixture.dir.path() + "/folder.txt"});
    // Files dropped from two folders are each listed where they are; folders
    // are no sources, whatever their name.
    QCOMPARE(Rows(fixture), QStringList({a, a, other}));
    // The counts include the duplicate row: a twice gives 2txt, b.rtf gives 1rtf.
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice),
             QString("Listed Files: 3 (2txt/1rtf)"));
  }

  // On the Text Block page a drop lists nothing. On the Single File page the first dropped file
  // becomes the source, and a later drop of b alone still leaves a in the input field.
  void DropsOnOtherPages() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/my notes.txt", "a");
    const QString b = fixture.WriteFile("in/b.txt", "b");
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Window().OnFilesDropped({a});
    QVERIFY(Rows(fixture).isEmpty());

    fixture.Window().SelectPage(Page::SingleFile);
    fixture.Window().OnFilesDropped({a, b});
    QCOMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), a);
    // Beside the source, blanks kept.
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(),
             fixture.dir.path() + "/in/my notes.html");
    fixture.Window().OnFilesDropped({b});
    QCOMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), a);
  }

  // Open File derives the target from the source name with its blank turned into _, so first
  // notes.txt gives first_notes.html. The target goes into OutDirectory when that is set and
  // otherwise beside the source. The source folder, with a trailing /, is remembered in
  // InDirectory.
  void ChooseInputDerivesTheTarget() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("My Texts/first notes.txt", "a");
    // Writing Web/keep creates the Web folder used as output folder.
    fixture.WriteFile("Web/keep", "");
    fixture.Launch();
    // Set after Launch, so the value affects only the opens below; it ends in / as the expected
    // path shows.
    fixture.app->CurrentSettings().OutDirectory = (fixture.dir.path() + "/Web/").toStdString();
    fixture.dialogs.open_answers.push_back({source});
    fixture.Action("OpenFileAction")->trigger();
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(),
             fixture.dir.path() + "/Web/first_notes.html");
    QCOMPARE(QString::fromStdString(fixture.app->CurrentSettings().InDirectory),
             fixture.dir.path() + "/My Texts/");
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());

    // Without an output folder the target goes beside the source.
    fixture.app->CurrentSettings().OutDirectory.clear();
    fixture.dialogs.open_answers.push_back({source});
    fixture.Action("OpenFileAction")->trigger();
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(),
             fixture.dir.path() + "/My Texts/first_notes.html");
  }

  // Each row gives the name answered in the save dialog and the name expected in the field: .htm
  // and other extensions are replaced by .html, a missing one is added, and blanks become _.
  void ChooseOutputForcesHtml_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("htm") << "page.htm"
                         << "page.html";
    QTest::newRow("no extension") << "notes"
                                  << "notes.html";
    QTest::newRow("other extension") << "my.page"
                                     << "my.html";
    QTest::newRow("blanks") << "my page.html"
                            << "my_page.html";
  }

  // The save answer lies in out dir. The field gets the corrected name there, and OutDirectory
  // gets that folder with a trailing / and its blank kept, since only the file name is changed.
  void ChooseOutputForcesHtml() {
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    AppFixture fixture;
    fixture.Launch();
    fixture.dialogs.save_answers.push_back(fixture.dir.path() + "/out dir/" + answer);
    fixture.Action("SaveFileAsAction")->trigger();
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(),
             fixture.dir.path() + "/out dir/" + expected);
    QCOMPARE(QString::fromStdString(fixture.app->CurrentSettings().OutDirectory),
             fixture.dir.path() + "/out dir/");
  }
};

// QTEST_MAIN supplies main, which runs each private slot as a test; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FilesListTest)
#include "files_list_test.moc"

// Which commands each page enables, and the event rules that change them.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTreeWidget>

#include "ui/pages/text_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Commands whose enabled state depends on the page. EnabledCommands reports them in this order and
// QCOMPARE compares lists item by item, so every expected list below must follow this order too.
const char* const kPageCommands[] = {
    "OpenFileAction",       "SaveFileAsAction",     "AddFilesAction",
    "AddFolderAction",      "RemoveFromListAction", "StartConversionAction",
    "StopConversionAction", "ViewOutputAction",     "CutAction",
    "CopyAction",           "DeleteAction",         "PasteAction",
    "SelectAllAction",      "WordWrapAction",       "FontAction"};

// Walks kPageCommands in order and keeps each enabled name. Commands outside that array, such as
// ExitAction, never show up here, however they are set.
QStringList EnabledCommands(AppFixture& fixture) {
  QStringList enabled;
  for (const char* name : kPageCommands) {
    if (fixture.Action(name)->isEnabled()) enabled.append(name);
  }
  return enabled;
}

}  // namespace

class CommandStateTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs init before every test slot. Emptying the clipboard keeps PasteAction off, so text
  // left by one test (PasteFollowsTheClipboard sets some) can't add Paste to another test's
  // expected list.
  void init() { QGuiApplication::clipboard()->clear(); }

  // The page number is cast to Page and also compared with the run's ConversionMode, so 0 to 3
  // must mean the same in both. Only the single-file row expects the progress bar.
  void PageUpdate_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("progress_visible");
    QTest::newRow("single file") << 0 << QStringList{"OpenFileAction", "SaveFileAsAction"} << true;
    QTest::newRow("files list") << 1
                                << QStringList{"AddFilesAction", "AddFolderAction",
                                               "SelectAllAction"}
                                << false;
    QTest::newRow("text block") << 2 << QStringList{"WordWrapAction", "FontAction"} << false;
    QTest::newRow("table") << 3 << QStringList{"WordWrapAction", "FontAction"} << false;
  }

  // With shipped data but no input, the single-file page has nothing to convert. That is why Start
  // is missing from every expected list.
  void PageUpdate() {
    QFETCH(int, page);
    QFETCH(QStringList, enabled);
    QFETCH(bool, progress_visible);
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.Window().SelectPage(static_cast<Page>(page));
    QCOMPARE(EnabledCommands(fixture), enabled);
    // isVisibleTo looks only at the widgets between the bar and the window. The result therefore
    // does not depend on whether the window itself is on screen.
    QCOMPARE(fixture.Find<QProgressBar>("StatusProgressBar")->isVisibleTo(&fixture.Window()),
             progress_visible);
    // The selected page becomes the run's conversion mode with the same number: the "table" row
    // gives page 3 and mode 3.
    QCOMPARE(static_cast<int>(fixture.app->Run().ConversionMode), page);
    // Commands that are never switched off.
    for (const char* name : {"OptionsAction", "ExitAction", "HelpTopicsAction", "AboutAction",
                             "ShowNextTipAction", "WebSiteAction"}) {
      // Passing the name to QVERIFY2 names the command that failed.
      QVERIFY2(fixture.Action(name)->isEnabled(), name);
    }
  }

  // A status part the page does not use holds a single space, not an empty string. The text-block
  // page shows "  INS", while the files list fills the notice and encoding parts instead.
  void StatusPartsFollowThePage() {
    AppFixture fixture;
    fixture.Launch();
    MainWindow& window = fixture.Window();
    window.SelectPage(Page::TextBlock);
    QCOMPARE(window.StatusText(StatusPart::kNotice), QString(" "));
    QCOMPARE(window.StatusText(StatusPart::kInsertMode), QString("  INS"));
    QCOMPARE(window.StatusText(StatusPart::kEncoding), QString(" "));
    window.SelectPage(Page::FilesList);
    QCOMPARE(window.StatusText(StatusPart::kNotice), QString("Listed Files: 0"));
    QCOMPARE(window.StatusText(StatusPart::kInsertMode), QString(" "));
    QCOMPARE(window.StatusText(StatusPart::kEncoding), QString("Encoding: none"));
  }

  // Start on the table page follows the input: on with text, off again when it is cleared. A
  // switch away and back reruns the page update. With text present, that update turns on Cut, Copy
  // and Delete even though nothing was selected. Paste stays off because init emptied the
  // clipboard.
  void TextPageWithInputEnablesStartAndEditCommands() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::Table);
    auto* input = fixture.Find<TextEditor>("TableInputEditor");
    input->setPlainText("a;b");
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    input->clear();
    QVERIFY(!fixture.Action("StartConversionAction")->isEnabled());
    input->setPlainText("a;b");
    // The round trip through FilesList forces a fresh page update for Table.
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().SelectPage(Page::Table);
    QCOMPARE(EnabledCommands(fixture),
             QStringList({"StartConversionAction", "CutAction", "CopyAction", "DeleteAction",
                          "WordWrapAction", "FontAction"}));
  }

  void PasteFollowsTheClipboard() {
    AppFixture fixture;
    fixture.Launch();
    // The clipboard is filled before the page is selected, so the page update already finds text
    // and turns Paste on.
    QGuiApplication::clipboard()->setText("pasted text");
    fixture.Window().SelectPage(Page::TextBlock);
    QVERIFY(fixture.Action("PasteAction")->isEnabled());
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    // Focusing the input makes it the editor that Paste is aimed at.
    input->setFocus();
    fixture.Action("PasteAction")->trigger();
    QCOMPARE(input->toPlainText(), QString("pasted text"));
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());

    // Cut of the whole text moves it to the clipboard and empties the input,
    // which switches Start off again.
    QGuiApplication::clipboard()->setText(QString());
    // The text-block page leaves SelectAll off (see its data row), so it is switched on by hand
    // before triggering it.
    fixture.Action("SelectAllAction")->setEnabled(true);
    fixture.Action("SelectAllAction")->trigger();
    QVERIFY(fixture.Action("CutAction")->isEnabled());
    fixture.Action("CutAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("pasted text"));
    QVERIFY(input->toPlainText().isEmpty());
    // Cut empties the input, so Start goes off. It also leaves text on the clipboard, so Paste
    // stays on.
    QVERIFY(!fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(fixture.Action("PasteAction")->isEnabled());
  }

  // A mouse release in the output editor clears the input's selection and makes the output the
  // last editor. The commands then follow the output: SelectAll is on because it holds text, and
  // Cut is off because nothing in it is selected.
  void MouseUpInOneEditorClearsThePartnersSelection() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    auto* output = fixture.Find<TextEditor>("TextBlockOutputEditor");
    input->setPlainText("some input");
    input->selectAll();
    output->setPlainText("output");
    // mouseClick sends a press and a release to the viewport, which is the widget that receives
    // the editor's mouse events.
    QTest::mouseClick(output->viewport(), Qt::LeftButton);
    QVERIFY(!input->HasSelection());
    QCOMPARE(fixture.Window().LastEditor(), output);
    QVERIFY(fixture.Action("SelectAllAction")->isEnabled());
    QVERIFY(!fixture.Action("CutAction")->isEnabled());
  }

  // Index 0 of TransformToCombo is paragraphs. Any other index greys out both the autodetect combo
  // and its label, and going back to 0 turns them on again.
  void TransformToOtherThanParagraphsGreysOutAutodetect() {
    AppFixture fixture;
    fixture.Launch();
    auto* transform = fixture.Find<QComboBox>("TransformToCombo");
    auto* autodetect = fixture.Find<QComboBox>("AutodetectCombo");
    auto* label = fixture.Find<QLabel>("AutodetectLabel");
    transform->setCurrentIndex(1);
    QVERIFY(!autodetect->isEnabled());
    QVERIFY(!label->isEnabled());
    transform->setCurrentIndex(0);
    QVERIFY(autodetect->isEnabled());
    QVERIFY(label->isEnabled());
  }

  // Index 1 of FlavourCombo turns on XHTML and sets the run's paragraph tag to "p". Index 0 turns
  // XHTML off.
  void FlavourComboSetsTheFlavour() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Find<QComboBox>("FlavourCombo")->setCurrentIndex(1);
    QVERIFY(fixture.app->CurrentSettings().XHTML);
    QCOMPARE(QString::fromStdString(fixture.app->Run().Tags.ParagraphTag), QString("p"));
    fixture.Find<QComboBox>("FlavourCombo")->setCurrentIndex(0);
    QVERIFY(!fixture.app->CurrentSettings().XHTML);
  }

  // Start needs the input file to exist. Deleting it changes nothing until the next page update,
  // which the switch to TextBlock and back brings about.
  void SingleFileStartNeedsAnExistingInputAndAnOutputName() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("notes.txt", "text");
    fixture.Launch({source});
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QFile::remove(source);
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Window().SelectPage(Page::SingleFile);
    QVERIFY(!fixture.Action("StartConversionAction")->isEnabled());
  }

  // With two files listed, Start is on from launch. Remove follows the selection: it is off with
  // no row selected and on with one. After every row is removed the test still expects Start on,
  // with the notice reading "Listed Files: 0".
  void FilesListSelectionDrivesRemove() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("a.txt", "a");
    const QString b = fixture.WriteFile("b.txt", "b");
    fixture.Launch({a, b});
    auto* list = fixture.Find<QTreeWidget>("FilesListView");
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(!fixture.Action("RemoveFromListAction")->isEnabled());
    list->topLevelItem(0)->setSelected(true);
    QVERIFY(fixture.Action("RemoveFromListAction")->isEnabled());
    // On the files page SelectAll selects every row, so the following Remove takes both files.
    fixture.Action("SelectAllAction")->trigger();
    fixture.Action("RemoveFromListAction")->trigger();
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!fixture.Action("RemoveFromListAction")->isEnabled());
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString("Listed Files: 0"));
  }

  // aboutToShow is emitted by hand so the menu updates its items without opening. Open is offered
  // only when exactly one row is selected, while Remove is offered for several.
  void FilesPopupMenuOffersOpenOnlyForOneRow() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("a.txt", "a");
    const QString b = fixture.WriteFile("b.txt", "b");
    fixture.Launch({a, b});
    auto* list = fixture.Find<QTreeWidget>("FilesListView");
    auto* menu = fixture.Find<QMenu>("FilesPopupMenu");
    list->selectAll();
    emit menu->aboutToShow();
    QVERIFY(!fixture.Action("PopupOpenAction")->isVisible());
    QVERIFY(fixture.Action("PopupRemoveAction")->isVisible());
    list->clearSelection();
    list->topLevelItem(1)->setSelected(true);
    emit menu->aboutToShow();
    QVERIFY(fixture.Action("PopupOpenAction")->isVisible());
    fixture.Action("PopupOpenAction")->trigger();
    QCOMPARE(fixture.opener.opened_files, QStringList{b});
    // The file in row 0 is deleted before opening it. The open list stays at just b, so no second
    // file is recorded. The action is still visible from the last menu update, since aboutToShow
    // is not emitted again.
    QFile::remove(a);
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    fixture.Action("PopupOpenAction")->trigger();
    QCOMPARE(fixture.opener.opened_files, QStringList{b});
  }
};

// QTEST_MAIN creates the application object and runs each private slot in turn, with init before
// each one.
QTEST_MAIN(CommandStateTest)
#include "command_state_test.moc"

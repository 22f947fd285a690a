// The window's own keyboard handling: the focus cycle per page and state,
// the page keys, the drop-down lists, Enter on buttons, the editor keys with
// overwrite mode, the status indicators and keys bound to commands.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/common/link_label.h"
#include "ui/pages/text_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

QString FocusedName() {
  QWidget* focused = QApplication::focusWidget();
  return focused != nullptr ? focused->objectName() : QString("<none>");
}

// Puts the window into one of the states the focus cycle depends on.
void Prepare(AppFixture& fixture, const QString& state) {
  // An empty or unknown state matches no branch and leaves the freshly launched window as it is;
  // the data rows pass an empty string for that.
  if (state == "source chosen") {
    // A chosen source is what lets SingleFileConvertButton join the single-file cycle; without it
    // the rows expect Tab to go from ConvertOnSaveCheck straight to the web link.
    fixture.Window().TakeOverSingleFile(fixture.WriteFile("in/notes.txt", "text\n"));
  } else if (state == "one row") {
    // One list entry makes FilesListView and FilesListConvertButton reachable; with an empty list
    // the rows expect FlavourCombo to be the page's only stop.
    fixture.Window().AddPathList({fixture.WriteFile("in/a.txt", "a\n")});
  } else if (state == "line breaks") {
    // Index 1 of the transform list is the choice under which the rows expect AutodetectCombo to
    // be disabled and skipped in both directions.
    fixture.Find<QComboBox>("TransformToCombo")->setCurrentIndex(1);
  } else if (state == "input text") {
    // Both editors get text so one state serves the text and table rows; text in an input editor
    // is what brings that page's convert button into the cycle.
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("text");
    fixture.Find<TextEditor>("TableInputEditor")->setPlainText("a;b");
  }
}

// ModeTabsBar is not an object name in the window: it stands for the tab bar of ModeTabs, a start
// point outside every page cycle. Other names go to findChild, whose null for an unknown name the
// test body catches.
QWidget* Named(AppFixture& fixture, const QString& name) {
  if (name == "ModeTabsBar") return fixture.Find<QTabWidget>("ModeTabs")->tabBar();
  return fixture.Window().findChild<QWidget*>(name);
}

// Shift+Tab as the keyboard delivers it.
void PressBacktab(QWidget* widget) {
  QTest::keyClick(widget, Qt::Key_Backtab, Qt::ShiftModifier);
}

}  // namespace

// Each private slot is one QtTest case, and a slot ending in _data fills the row table for the
// slot of the same name without it. Every case and every data row launches its own AppFixture, so
// no focus, page or setting carries over.
class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Columns: the page index cast to Page, a Prepare state, the object name focus starts on,
  // whether the key is Shift+Tab, and the object name focus must reach.
  void TabWalksTheCycleOfTheShownPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    const int single = 0, list = 1, text = 2, table = 3;
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("single: flavour to input") << single << ""
                                    << "FlavourCombo" << false << "InputFileEdit";
    row("single: input to browse") << single << ""
                                   << "InputFileEdit" << false << "BrowseInputButton";
    row("single: browse to output") << single << ""
                                    << "BrowseInputButton" << false << "OutputFileEdit";
    row("single: output to browse") << single << ""
                                    << "OutputFileEdit" << false << "BrowseOutputButton";
    row("single: output to convert again") << single << ""
                                           << "BrowseOutputButton" << false << "ConvertOnSaveCheck";
    row("single: disabled convert is passed over")
        << single << ""
        << "ConvertOnSaveCheck" << false << "WebSiteLink";
    row("single: convert once a source is chosen")
        << single << "source chosen"
        << "ConvertOnSaveCheck" << false << "SingleFileConvertButton";
    // The cycle wraps both ways: WebSiteLink is the single-file page's last stop and FlavourCombo
    // its first.
    row("single: web link wraps to flavour") << single << ""
                                             << "WebSiteLink" << false << "FlavourCombo";
    row("single: back from flavour wraps") << single << ""
                                           << "FlavourCombo" << true << "WebSiteLink";
    row("single: back from input") << single << ""
                                   << "InputFileEdit" << true << "FlavourCombo";
    // On an empty list FlavourCombo is the only reachable stop, so Tab and Shift+Tab both keep
    // focus on it rather than leaving the page.
    row("list: empty list keeps flavour") << list << ""
                                          << "FlavourCombo" << false << "FlavourCombo";
    row("list: empty list keeps flavour backwards") << list << ""
                                                    << "FlavourCombo" << true << "FlavourCombo";
    row("list: one row") << list << "one row"
                         << "FlavourCombo" << false << "FilesListView";
    row("list: list to convert") << list << "one row"
                                 << "FilesListView" << false << "FilesListConvertButton";
    row("list: convert wraps") << list << "one row"
                               << "FilesListConvertButton" << false << "FlavourCombo";
    row("text: flavour to autodetect") << text << ""
                                       << "FlavourCombo" << false << "AutodetectCombo";
    row("text: autodetect to transform") << text << ""
                                         << "AutodetectCombo" << false << "TransformToCombo";
    // On the text page the convert button sits between TransformToCombo and the input editor, and
    // is skipped while the input is empty.
    row("text: empty input passes convert")
        << text << ""
        << "TransformToCombo" << false << "TextBlockInputEditor";
    row("text: convert with input") << text << "input text"
                                    << "TransformToCombo" << false << "TextBlockConvertButton";
    row("text: back from transform") << text << ""
                                     << "TransformToCombo" << true << "AutodetectCombo";
    row("text: back over disabled autodetect") << text << "line breaks"
                                               << "TransformToCombo" << true << "FlavourCombo";
    row("text: forward over disabled autodetect") << text << "line breaks"
                                                  << "FlavourCombo" << false << "TransformToCombo";
    row("text: back from output editor")
        << text << ""
        << "TextBlockOutputEditor" << true << "TextBlockInputEditor";
    // Backwards from the first stop wraps to TextBlockOutputEditor, the last stop of the text
    // page.
    row("text: back from flavour wraps") << text << ""
                                         << "FlavourCombo" << true << "TextBlockOutputEditor";
    row("table: flavour to border") << table << ""
                                    << "FlavourCombo" << false << "VisibleBorderCheck";
    row("table: border to separator") << table << ""
                                      << "VisibleBorderCheck" << false << "SeparatorCombo";
    row("table: separator to input") << table << ""
                                     << "SeparatorCombo" << false << "TableInputEditor";
    row("table: back from output editor") << table << ""
                                          << "TableOutputEditor" << true << "TableInputEditor";
    // The table page keeps the same order: with input text, Shift+Tab from the input editor lands
    // on TableConvertButton just before it.
    row("table: back from input with text") << table << "input text"
                                            << "TableInputEditor" << true << "TableConvertButton";
    // From the mode tab bar, outside any page cycle, Tab enters at the shown page's first stop and
    // Shift+Tab at its last.
    row("outside the cycle forwards") << table << ""
                                      << "ModeTabsBar" << false << "FlavourCombo";
    row("outside the cycle backwards") << table << ""
                                       << "ModeTabsBar" << true << "TableOutputEditor";
  }

  void TabWalksTheCycleOfTheShownPage() {
    QFETCH(int, page);
    QFETCH(QString, state);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    AppFixture fixture;
    fixture.Launch();
    Prepare(fixture, state);
    fixture.Window().SelectPage(static_cast<Page>(page));
    QWidget* start = Named(fixture, from);
    QVERIFY(start != nullptr);
    start->setFocus();
    // Confirms setFocus took effect, so a failure here points at the start widget rather than at
    // the key handling.
    QCOMPARE(QApplication::focusWidget(), start);
    if (backwards) {
      PressBacktab(start);
    } else {
      QTest::keyClick(start, Qt::Key_Tab);
    }
    QCOMPARE(FocusedName(), to);
  }

  // Ctrl+Tab moves to the next page and Ctrl+Shift+Tab to the previous, wrapping at both ends:
  // from 3 forward gives 0, from 0 backward gives 3.
  void CtrlTabSwitchesPages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("to");
    QTest::newRow("table to single file") << 3 << false << 0;
    QTest::newRow("single file back to table") << 0 << true << 3;
    QTest::newRow("text block to table") << 2 << false << 3;
    QTest::newRow("text block back to files list") << 2 << true << 1;
  }

  void CtrlTabSwitchesPages() {
    QFETCH(int, from);
    QFETCH(bool, shift);
    QFETCH(int, to);
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(static_cast<Page>(from));
    fixture.Find<QComboBox>("FlavourCombo")->setFocus();
    // Ctrl+Shift+Tab is sent as Key_Backtab with both modifiers, the form the keyboard delivers,
    // and plain Ctrl+Tab as Key_Tab with Control.
    QTest::keyClick(QApplication::focusWidget(), shift ? Qt::Key_Backtab : Qt::Key_Tab,
                    shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QCOMPARE(static_cast<int>(fixture.Window().CurrentPage()), to);
    // The run's ConversionMode follows the page switch and holds the same number as the page.
    QCOMPARE(static_cast<int>(fixture.app->Run().ConversionMode), to);
  }

  // With two rows and the second selected, Ctrl+Tab from the single-file page must land on the
  // list with only the first row selected and current, and Remove from List enabled.
  void CtrlTabIntoTheFilesListSelectsOnlyTheFirstRow() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().AddPathList(
        {fixture.WriteFile("in/a.txt", "a\n"), fixture.WriteFile("in/b.txt", "b\n")});
    auto* list = fixture.Find<QTreeWidget>("FilesListView");
    // Selecting row 1 first shows the switch replaces an earlier selection rather than adding to
    // it.
    list->topLevelItem(1)->setSelected(true);
    fixture.Find<QLineEdit>("InputFileEdit")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(fixture.Window().CurrentPage(), Page::FilesList);
    QCOMPARE(FocusedName(), QString("FilesListView"));
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QVERIFY(fixture.Action("RemoveFromListAction")->isEnabled());
  }

  // Up from index 0 lands on the last index and Down from the last on 0, so the rows assume three
  // flavour choices, four transform, four autodetect and three separator choices.
  void ArrowsWrapTheDropDownLists_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    QTest::newRow("flavour down from the last") << "FlavourCombo" << 2 << false << 0;
    QTest::newRow("flavour up from the first") << "FlavourCombo" << 0 << true << 2;
    QTest::newRow("transform up from the first") << "TransformToCombo" << 0 << true << 3;
    QTest::newRow("transform down") << "TransformToCombo" << 1 << false << 2;
    QTest::newRow("autodetect down from the last") << "AutodetectCombo" << 3 << false << 0;
    QTest::newRow("separator up from the first") << "SeparatorCombo" << 0 << true << 2;
    QTest::newRow("separator down from the last") << "SeparatorCombo" << 2 << false << 0;
  }

  void ArrowsWrapTheDropDownLists() {
    QFETCH(QString, combo);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, expected);
    AppFixture fixture;
    fixture.Launch();
    // SeparatorCombo lives on the table page; the other lists are all reachable on the text-block
    // page.
    fixture.Window().SelectPage(combo == "SeparatorCombo" ? Page::Table : Page::TextBlock);
    auto* list = fixture.Window().findChild<QComboBox*>(combo);
    list->setCurrentIndex(start);
    // The spy starts after setCurrentIndex(start), which QComboBox does not report as activated;
    // the single count after the key shows the arrow step is reported as a user choice.
    QSignalSpy activated(list, &QComboBox::activated);
    list->setFocus();
    QTest::keyClick(list, up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(list->currentIndex(), expected);
    QCOMPARE(activated.count(), 1);
  }

  void ArrowChoicesTakeEffectAsMouseChoices() {
    AppFixture fixture;
    fixture.Launch();
    fixture.app->CurrentSettings().Template = false;
    auto* flavour = fixture.Find<QComboBox>("FlavourCombo");
    // Index 2 turns HTML5 on; Down from there wraps to index 0, "HTML 4.0", which must clear both
    // XHTML and HTML5 just as a mouse choice would.
    flavour->setCurrentIndex(2);
    QVERIFY(fixture.app->CurrentSettings().HTML5);
    flavour->setFocus();
    QTest::keyClick(flavour, Qt::Key_Down);
    QCOMPARE(flavour->currentText(), QString("HTML 4.0"));
    QVERIFY(!fixture.app->CurrentSettings().XHTML);
    QVERIFY(!fixture.app->CurrentSettings().HTML5);
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("One paragraph");
    QVERIFY(fixture.RunConversion());
    // Upper-case <P> in the output shows the conversion used the flavour chosen by the arrow key.
    QVERIFY(fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText().contains("<P>"));

    auto* transform = fixture.Find<QComboBox>("TransformToCombo");
    transform->setFocus();
    // Down then Up on the transform list disables and re-enables AutodetectCombo, so each arrow
    // step runs the same reaction as a mouse choice.
    QTest::keyClick(transform, Qt::Key_Down);
    QVERIFY(!fixture.Find<QComboBox>("AutodetectCombo")->isEnabled());
    QTest::keyClick(transform, Qt::Key_Up);
    QVERIFY(fixture.Find<QComboBox>("AutodetectCombo")->isEnabled());
  }

  void EnterWorksTheFocusedButton() {
    AppFixture fixture;
    fixture.Launch();
    const QString source = fixture.WriteFile("in/notes.txt", "text\n");
    // The fake open dialog answers the next file chooser with this path, so Enter on
    // BrowseInputButton fills InputFileEdit and focus moves on to that edit.
    fixture.dialogs.open_answers.push_back({source});
    auto* browse_input = fixture.Find<QPushButton>("BrowseInputButton");
    browse_input->setFocus();
    QTest::keyClick(browse_input, Qt::Key_Return);
    QCOMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), source);
    QCOMPARE(FocusedName(), QString("InputFileEdit"));

    auto* browse_output = fixture.Find<QPushButton>("BrowseOutputButton");
    browse_output->setFocus();
    // Keypad Enter arrives as Key_Enter with KeypadModifier, apart from Return; the button must
    // react to both.
    QTest::keyClick(browse_output, Qt::Key_Enter, Qt::KeypadModifier);
    // The save dialog is preset with the source's base name, notes from in/notes.txt, and focus
    // then moves to OutputFileEdit.
    QCOMPARE(fixture.dialogs.last_preset_name, QString("notes"));
    QCOMPARE(FocusedName(), QString("OutputFileEdit"));

    fixture.Window().SelectPage(Page::Table);
    auto* border = fixture.Find<QCheckBox>("VisibleBorderCheck");
    // Return toggles the check box both ways here, starting from its checked default.
    QVERIFY(border->isChecked());
    border->setFocus();
    QTest::keyClick(border, Qt::Key_Return);
    QVERIFY(!border->isChecked());
    QTest::keyClick(border, Qt::Key_Return);
    QVERIFY(border->isChecked());
  }

  void EnterOnAPageButtonConvertsAndKeepsTheFocusThere() {
    AppFixture fixture;
    fixture.Launch();
    fixture.app->CurrentSettings().Template = false;
    fixture.app->CurrentSettings().Browse = false;
    fixture.Window().TakeOverSingleFile(fixture.WriteFile("in/notes.txt", "text\n"));
    auto* button = fixture.Find<QToolButton>("SingleFileConvertButton");
    button->setFocus();
    QSignalSpy finished(&fixture.Window(), &MainWindow::conversionFinished);
    QTest::keyClick(button, Qt::Key_Return);
    // The conversion may already be over when keyClick returns; only while IsConverting is still
    // true does the test wait, up to 60 s, for conversionFinished.
    QVERIFY(!fixture.Window().IsConverting() || finished.wait(60000));
    QVERIFY(QFileInfo(fixture.dir.path() + "/in/notes.html").isFile());
    // Not on the web link next to it, where another Enter would open it.
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(fixture.opener.opened_addresses.isEmpty());
  }

  void WebSiteLinkIsReachedAndOpenedByKeyboard() {
    AppFixture fixture;
    fixture.Launch();
    // With no source chosen the convert button is skipped, so Tab from ConvertOnSaveCheck reaches
    // the link directly, as in the single-file rows.
    fixture.Find<QCheckBox>("ConvertOnSaveCheck")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* link = fixture.Find<LinkLabel>("WebSiteLink");
    QCOMPARE(QApplication::focusWidget(), link);
    // IsHot must be true once the link has keyboard focus, and Return then opens the site address
    // through the fake opener exactly once.
    QVERIFY(link->IsHot());
    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(fixture.opener.opened_addresses, QStringList{"https://www.vellicor.org/"});
  }

  void EditorKeys() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    auto* output = fixture.Find<TextEditor>("TextBlockOutputEditor");
    input->setPlainText("ab");
    output->setPlainText("out");
    output->setFocus();
    output->moveCursor(QTextCursor::End);

    // Tab alone is text.
    QTest::keyClick(output, Qt::Key_Tab);
    QCOMPARE(output->toPlainText(), QString("out\t"));
    QCOMPARE(QApplication::focusWidget(), output);

    // Shift+Tab steps back and types nothing.
    PressBacktab(output);
    // Focus goes to the input editor, the stop before the output editor in the text-page cycle.
    QCOMPARE(QApplication::focusWidget(), input);
    QCOMPARE(output->toPlainText(), QString("out\t"));
    QCOMPARE(input->toPlainText(), QString("ab"));

    // Delete: the character after the caret, nothing at the end.
    input->moveCursor(QTextCursor::Start);
    QTest::keyClick(input, Qt::Key_Delete);
    QCOMPARE(input->toPlainText(), QString("b"));
    input->moveCursor(QTextCursor::End);
    QTest::keyClick(input, Qt::Key_Delete);
    QCOMPARE(input->toPlainText(), QString("b"));

    // Ctrl+Tab switches the page and types nothing.
    QTest::keyClick(input, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(fixture.Window().CurrentPage(), Page::Table);
    QCOMPARE(input->toPlainText(), QString("b"));
    QCOMPARE(FocusedName(), QString("TableInputEditor"));
  }

  // Rows give the text, caret position, number of characters selected from the caret, and keys
  // typed. In overwrite mode each typed character replaces the one after the caret: "abc" at 0
  // with XY gives XYc.
  void OverwriteTyping_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("insert at the start") << false << "abc" << 0 << 0 << "XY"
                                         << "XYabc";
    QTest::newRow("overwrite at the start") << true << "abc" << 0 << 0 << "XY"
                                            << "XYc";
    // From caret 2 in "abc", X replaces c and Y, with nothing left to replace, is appended, giving
    // abXY.
    QTest::newRow("overwrite past the end") << true << "abc" << 2 << 0 << "XY"
                                            << "abXY";
    // Overwrite stops at the line break: X replaces b, then Y and Z are inserted before the line
    // break, giving aXYZ on the first line.
    QTest::newRow("overwrite keeps the line end") << true << "ab\ncd" << 1 << 0 << "XYZ"
                                                  << "aXYZ\ncd";
    // A selection is replaced as a whole by the first character and nothing more is overwritten:
    // bc selected from caret 1 becomes X, leaving d in place.
    QTest::newRow("overwrite replaces a selection") << true << "abcdef" << 1 << 2 << "X"
                                                    << "aXdef";
    QTest::newRow("overwrite a tab typed") << true << "abc" << 0 << 0 << "\t"
                                           << "\tbc";
  }

  void OverwriteTyping() {
    QFETCH(bool, overwrite);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::Table);
    auto* editor = fixture.Find<TextEditor>("TableInputEditor");
    editor->setPlainText(text);
    editor->setFocus();
    // Insert is pressed with the editor focused, before the caret is placed, so the mode is on for
    // every typed key.
    if (overwrite) QTest::keyClick(editor, Qt::Key_Insert);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(caret);
    // The anchor stays at caret and the position moves selected characters on, so selected 0 gives
    // a bare caret.
    cursor.setPosition(caret + selected, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    for (const QChar c : typed) {
      // A tab goes as the Tab key, which the editors take as text, instead of through keyClicks.
      if (c == '\t') {
        QTest::keyClick(editor, Qt::Key_Tab);
      } else {
        QTest::keyClicks(editor, QString(c));
      }
    }
    QCOMPARE(editor->toPlainText(), expected);
  }

  void IndicatorsFollowTheToggles() {
    AppFixture fixture;
    fixture.Launch();
    MainWindow& window = fixture.Window();
    window.SelectPage(Page::TextBlock);
    // Indicator texts are fixed-width with leading blanks: "  INS" and " OVR" for the mode, a
    // single blank for Num Lock off.
    QCOMPARE(window.StatusText(StatusPart::kInsertMode), QString("  INS"));
    QCOMPARE(window.StatusText(StatusPart::kNumLock), QString(" "));
    auto* editor = fixture.Find<TextEditor>("TextBlockInputEditor");
    QTest::keyClick(editor, Qt::Key_Insert);
    QCOMPARE(window.StatusText(StatusPart::kInsertMode), QString(" OVR"));
    QVERIFY(editor->overwriteMode());
    // The toggle is the program's: pressed in the flavour list it holds for
    // every editor.
    QTest::keyClick(fixture.Find<QComboBox>("FlavourCombo"), Qt::Key_Insert);
    QCOMPARE(window.StatusText(StatusPart::kInsertMode), QString("  INS"));
    QVERIFY(!fixture.Find<TextEditor>("TableOutputEditor")->overwriteMode());
    // Pressing Insert again in the editor turns overwrite back on, the state the table page must
    // show at the end.
    QTest::keyClick(editor, Qt::Key_Insert);

    // Num Lock is read again after its key, not only on a page change.
    fixture.num_lock = true;
    // fixture.num_lock is the lock state the window reads; QTRY_COMPARE lets the refresh after the
    // key arrive through the event loop.
    QTest::keyClick(editor, Qt::Key_NumLock);
    QTRY_COMPARE(window.StatusText(StatusPart::kNumLock), QString(" NUM"));

    // On the file pages both parts are blank, and the state comes back with
    // a text page.
    window.SelectPage(Page::SingleFile);
    QCOMPARE(window.StatusText(StatusPart::kNumLock), QString(" "));
    QCOMPARE(window.StatusText(StatusPart::kInsertMode), QString(" "));
    // Back on a text page both parts show the kept state again: NUM from the lock and OVR from the
    // second Insert.
    window.SelectPage(Page::Table);
    QCOMPARE(window.StatusText(StatusPart::kNumLock), QString(" NUM"));
    QCOMPARE(window.StatusText(StatusPart::kInsertMode), QString(" OVR"));
  }

  void KeysOfDisabledCommandsDoNothing() {
    AppFixture fixture;
    fixture.Launch();
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    input->setPlainText("one two");
    fixture.Window().SelectPage(Page::TextBlock);
    // Showing the text page puts focus on its input editor without a setFocus call.
    QCOMPARE(QApplication::focusWidget(), input);
    input->moveCursor(QTextCursor::Start);
    QVERIFY(!fixture.Action("RemoveFromListAction")->isEnabled());
    QVERIFY(!fixture.Action("SelectAllAction")->isEnabled());
    // Ctrl+Del is Remove from List, not "delete a word"; Ctrl+A is Select
    // All, which is off until the editor is used.
    QTest::keyClick(input, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(input->toPlainText(), QString("one two"));
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!input->HasSelection());
  }

  void KeysOfEnabledCommandsRunTheCommand() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    input->setFocus();
    QTest::keyClicks(input, "typed");
    QVERIFY(fixture.Action("SelectAllAction")->isEnabled());
    QSignalSpy select_all(fixture.Action("SelectAllAction"), &QAction::triggered);
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    // The key triggers the command exactly once, and its result is the whole typed text selected;
    // with a selection, Cut becomes enabled.
    QCOMPARE(select_all.count(), 1);
    QCOMPARE(input->textCursor().selectedText(), QString("typed"));
    QVERIFY(fixture.Action("CutAction")->isEnabled());
  }
};

// QTEST_MAIN builds the application and runs every slot; the moc include is needed because a
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"

// The Options dialog on its own: filling from the settings, the rules
// between its controls, By Default, OK, the keyboard, the replacement editor
// and the template chooser and preview.
#include "ui/options/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/options/options_values.h"
#include "ui/options/replacement_editor.h"
#include "ui/options/template_choice.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// The settings of a new installation.
Settings Defaults() {
  // Only the replacement list is filled here; every other field keeps the default of Settings
  // itself. Several tests count on the six rows that DefaultReplacements() gives, for example the
  // wrap from row 0 up to row 5 and the six checked rows after Enter.
  Settings settings;
  settings.Replacements = DefaultReplacements();
  return settings;
}

// One dialog over fakes, with two languages found at start-up.
struct DialogFixture {
  // Entries changed with Set must be changed before Open, because the dialog reads the texts while
  // it is built and filled.
  InterfaceTexts texts;
  // Names and captions run in parallel: the caption at an index is what LanguageList shows, and
  // the name at the same index is what OK writes back into Settings.Language. A test that wants
  // fewer languages resizes both before Open.
  std::vector<std::string> names{"English (internal)", "Deutsch", "Francais"};
  std::vector<std::string> captions{"English (internal)", "Deutsch - German", "Francais - French"};
  // Stands in for every dialog the Options dialog opens: modal_scripts answers modal dialogs in
  // queue order, template_answers answers the template file chooser, errors collects each message
  // as "title|text", and last_start_folder keeps the folder the chooser was opened in.
  ScriptedDialogs dialogs;
  // Collects every file the dialog asks to open, such as the preview page or the help file with
  // its anchor, in opened_files.
  RecordingOpener opener;
  PreviewPageFolder preview;
  // The temporary folder is the program folder the dialog is given. Templates, the help file and
  // the preview page are looked for or written there, and it is removed with the fixture.
  QTemporaryDir dir;
  // Each call to Open replaces the dialog, so one fixture holds at most one live dialog.
  std::unique_ptr<OptionsDialog> dialog;

  // The page argument picks the tab that is shown first: 0 is the general page, 1 the formatting
  // page with the title and template controls, and 2 the page with the replacement list and the
  // bullet and link checks. transform_to is passed through to Fill unchanged.
  OptionsDialog& Open(const Settings& settings, ConversionMode mode = ConversionMode::SingleFile,
                      int transform_to = 0, int page = 0) {
    // The folder gets a trailing slash so the dialog can append file names directly. The last
    // argument is the title that every error message in this file starts with, as in
    // "Vellicor|...".
    dialog = std::make_unique<OptionsDialog>(OptionsServices{
        texts, names, captions, dialogs, opener, preview, dir.path() + "/", "Vellicor"});
    // Only the conversion mode is set; every other run value keeps its default, so a Fill that
    // reads them sees defaults.
    RunContext run;
    run.ConversionMode = mode;
    dialog->Fill(settings, run, transform_to, page);
    dialog->show();
    // The keyboard tests send keys to the focus widget, so the dialog must be the active window
    // first. The result of the wait is ignored on purpose; a platform that never activates the
    // window shows up later as a failed focus comparison.
    QApplication::setActiveWindow(dialog.get());
    (void)QTest::qWaitForWindowActive(dialog.get());
    return *dialog;
  }

  // Searches all descendants by object name. A missing name logs a warning naming the control and
  // returns null, and the helpers below use the result without a check.
  template <typename T>
  T* Find(const QString& name) {
    T* found = dialog->findChild<T*>(name);
    if (found == nullptr) qWarning("no control %s", qPrintable(name));
    return found;
  }
  QWidget* Control(const QString& name) { return Find<QWidget>(name); }
  // QAbstractButton covers both check boxes and radio buttons, so one helper serves both.
  bool Checked(const QString& name) { return Find<QAbstractButton>(name)->isChecked(); }
  QTreeWidget* List() { return Find<QTreeWidget>("ReplacementList"); }
  // Packs one list row as "symbol|replacement|flag", with the flag taken from the check state of
  // column 0. For example a row for "&" with "&amp;" that is not checked gives "   &|   &amp;|0",
  // including the blanks the list shows in front of both texts.
  QString Row(int row) {
    const QTreeWidgetItem* item = List()->topLevelItem(row);
    return item->text(0) + "|" + item->text(1) + "|" +
           (item->checkState(0) == Qt::Checked ? "1" : "0");
  }
  // The OK click comes first so the dialog closes with Accepted; ApplyTo then writes the dialog's
  // values into the given settings. Fields the dialog does not write keep what the caller passed,
  // or the Settings defaults when nothing was passed.
  Settings Accepted(Settings settings = {}) {
    QTest::mouseClick(Find<QPushButton>("OptionsOkButton"), Qt::LeftButton);
    RunContext run;
    dialog->ApplyTo(settings, run);
    return settings;
  }
  // WriteOnly truncates, so writing an existing name replaces the file. Tests use this to make a
  // template invalid after the dialog has been filled.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  // Keys go to whatever widget has focus, so the dialog's own focus handling decides which control
  // receives them, just as it would for a user.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }
  QString Focused() { return QApplication::focusWidget()->objectName(); }
};

// A modal script that types into the replacement editor and presses OK.
std::function<int(QDialog&)> EditorAnswer(const QString& symbol, const QString& replacement) {
  // The script answers 0, which reads as Cancel, for any modal dialog that is not the replacement
  // editor. It also answers 0 when the editor leaves its OK disabled after the texts are typed, so
  // text the editor refuses never counts as accepted.
  return [symbol, replacement](QDialog& dialog) {
    auto* editor = dynamic_cast<ReplacementEditor*>(&dialog);
    if (editor == nullptr) return 0;
    // setText goes through the editor's own filtering. Handing it "xyz" as the symbol keeps only
    // "x", which is why the Add test later finds a row for "x".
    dialog.findChild<QLineEdit*>("SymbolEdit")->setText(symbol);
    dialog.findChild<QLineEdit*>("ReplacementEdit")->setText(replacement);
    auto* ok = dialog.findChild<QPushButton*>("ReplacementOkButton");
    if (!ok->isEnabled()) return 0;
    return int(QDialog::Accepted);
  };
}

}  // namespace

// Each private slot is one test, run in declaration order on a new fixture; a slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- Filling -----------------------------------------------------------

  void EncodingRowIsFoundLetterCaseCounting_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("row");
    // The rows show that the stored encoding is looked up by exact, case-sensitive text. A value
    // that matches no row, including "none" and the capitalised form, selects row 0. The "part of
    // a row" case expects row 2 for a shortened name.
    QTest::newRow("iso-8859-1") << "iso-8859-1" << 24;
    QTest::newRow("capitals find nothing") << "ISO-8859-1" << 0;
    QTest::newRow("UTF-8") << "UTF-8" << 28;
    QTest::newRow("none") << "none" << 0;
    QTest::newRow("unknown") << "klingon-1" << 0;
    QTest::newRow("part of a row") << "windows-125" << 2;
  }
  void EncodingRowIsFoundLetterCaseCounting() {
    QFETCH(QString, encoding);
    QFETCH(int, row);
    DialogFixture f;
    Settings s = Defaults();
    s.Encoding = encoding.toStdString();
    f.Open(s);
    QCOMPARE(f.Find<QComboBox>("EncodingList")->currentIndex(), row);
    // The encoding list always holds 30 entries, whatever value is stored.
    QCOMPARE(f.Find<QComboBox>("EncodingList")->count(), 30);
  }

  void LanguageRowFollowsTheFileNameExactly_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("row");
    QTest::newRow("internal") << "English (internal)" << 0;
    QTest::newRow("Deutsch") << "Deutsch" << 1;
    QTest::newRow("Francais") << "Francais" << 2;
    // Matching against the file names is case-sensitive, so a lower-case name falls back to row 0.
    QTest::newRow("letter case counts") << "deutsch" << 0;
    QTest::newRow("no such file") << "Klingon" << 0;
  }
  void LanguageRowFollowsTheFileNameExactly() {
    QFETCH(QString, language);
    QFETCH(int, row);
    DialogFixture f;
    Settings s = Defaults();
    s.Language = language.toStdString();
    f.Open(s);
    auto* list = f.Find<QComboBox>("LanguageList");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), QString("English (internal)"));
    QCOMPARE(list->itemText(1), QString("Deutsch - German"));
    QCOMPARE(list->currentIndex(), row);
    // OK gives the file name back, or English for a name that is not listed.
    const Settings accepted = f.Accepted();
    QCOMPARE(QString::fromStdString(accepted.Language),
             row == 0 ? QString("English (internal)") : language);
  }

  void ChecksAndRadiosShowTheSettings() {
    DialogFixture f;
    Settings s = Defaults();
    s.SetMode = false;
    s.RemInDir = false;
    s.Browse = false;
    s.TitleName = false;
    // Format 2 is expected to select Preformatted, and Detect 2 to select tab detection.
    s.Format = 2;
    s.Detect = 2;
    // Autolink off with AddTarget on checks that a dependent check shows cleared and disabled
    // although its stored value is true.
    s.Autolink = false;
    s.AddTarget = true;
    s.By42 = true;
    // The path names no file, so the path is shown as it is while Preview stays disabled.
    s.TemplateFile = "/no/such/template.html";
    f.Open(s);
    QVERIFY(!f.Checked("RememberTabCheck"));
    QVERIFY(!f.Checked("RememberInputCheck"));
    QVERIFY(f.Checked("RememberOutputCheck"));
    QVERIFY(!f.Checked("OpenInBrowserCheck"));
    // TitleName false selects titles from the first rows, and RememberOutput is still checked
    // because its default is left in place.
    QVERIFY(f.Checked("FromFirstRowsRadio"));
    QVERIFY(f.Checked("PreformattedRadio"));
    QVERIFY(f.Checked("DetectTabsRadio"));
    QVERIFY(f.Checked("By42Check"));
    // Open HTTP Links in New Window shows its setting only with Autolink on.
    QVERIFY(!f.Checked("AddTargetCheck"));
    QVERIFY(!f.Control("AddTargetCheck")->isEnabled());
    QCOMPARE(f.Find<QLineEdit>("TemplatePathEdit")->text(), QString("/no/such/template.html"));
    QVERIFY(!f.Control("PreviewButton")->isEnabled());
    // The detection follows Preformatted: all of it disabled.
    QVERIFY(!f.Control("EmptyRowsRadio")->isEnabled());
    QVERIFY(!f.Control("SmartFormattingCheck")->isEnabled());
  }

  void ReplacementListShowsOnlyWellFormedEntries() {
    DialogFixture f;
    Settings s = Defaults();
    // Five of these nine entries are expected to be dropped: the one with an empty code, the one
    // with an empty replacement, the one with no flag, the one with a non-numeric code, and
    // 1114112, which lies one past the last Unicode code point. The entry with two commas inside
    // the replacement is kept in a cut form.
    s.Replacements = {"38,&amp;,0",  "60,&lt;,1", ",&x;,1",        "61,,1",   "62,&gt;,",
                      "1114112,x,1", "abc,y,1",   "8364,&euro;,1", "44,a,b,1"};
    f.Open(s);
    QTreeWidget* list = f.List();
    QCOMPARE(list->topLevelItemCount(), 4);
    QCOMPARE(f.Row(0), QString("   &|   &amp;|0"));
    QCOMPARE(f.Row(1), QString("   <|   &lt;|1"));
    QCOMPARE(f.Row(2), QString::fromUtf8("   €|   &euro;|1"));
    // A comma inside the replacement cuts it there.
    QCOMPARE(f.Row(3), QString("   ,|   a|1"));
    // No row is selected right after filling, so Modify and Remove have nothing to work on.
    QVERIFY(!f.Control("ModifyReplacementButton")->isEnabled());
    QVERIFY(!f.Control("RemoveReplacementButton")->isEnabled());
    // OK stores only what the list shows; the euro sign keeps its code 128.
    QCOMPARE(f.Accepted().Replacements,
             (std::vector<std::string>{"38,&amp;,0", "60,&lt;,1", "128,&euro;,1", "44,a,1"}));
  }

  void SmartCaptionIsSplitOnTwoLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The English caption is 58 characters long. The last blank within its first 35 characters is
    // the one after "Inside", and the next blank only comes at position 37, so the first line is
    // those 26 characters including the blank and the rest goes to the label.
    QTest::newRow("English") << "Format Line Breaks Inside Paragraphs (\"Smart\" Formatting)"
                             << "Format Line Breaks Inside "
                             << "Paragraphs (\"Smart\" Formatting)";
    // Exactly 36 characters stay on one line with an empty second line. Forty characters with no
    // blank are cut hard into 35 and 5.
    QTest::newRow("36 characters") << QString(36, 'x') << QString(36, 'x') << QString();
    QTest::newRow("no blank") << QString(40, 'y') << QString(35, 'y') << QString(5, 'y');
  }
  void SmartCaptionIsSplitOnTwoLines() {
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const SplitCaption split = SplitSmartCaption(text);
    QCOMPARE(split.first, first);
    QCOMPARE(split.second, second);
    DialogFixture f;
    // The caption is put into text entry 78 before Open. The check box and its label must then
    // show the same two halves that SplitSmartCaption returns.
    f.texts.Set(78, text.toStdString());
    f.Open(Defaults());
    QCOMPARE(f.Find<QCheckBox>("SmartFormattingCheck")->text(), first);
    QCOMPARE(f.Find<QLabel>("SmartFormattingLabel")->text(), second);
  }

  void ModeDisablesWhatItDoesNotUse_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("transform");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("enabled");
    // These are the controls that only matter when converting files, such as encoding, titles,
    // paragraph detection and the template. The lists group holds the controls for automatic
    // lists.
    const QStringList file_controls = {
        "FromFilenamesRadio",   "ParagraphsRadio",    "EncodingList",     "EmptyRowsRadio",
        "SmartFormattingCheck", "ApplyTemplateCheck", "TemplatePathEdit", "ChooseTemplateButton"};
    const QStringList lists = {"AutoOrderedCheck", "AutoUnorderedCheck", "By149Check", "By42Check",
                               "By45Check"};
    // Single file enables everything listed. Files list (transform 3) enables the same controls
    // except AutotabsCheck, which that row does not check.
    QTest::newRow("single file") << int(ConversionMode::SingleFile) << 0 << QStringList()
                                 << (file_controls + lists + QStringList{"AutotabsCheck"});
    QTest::newRow("files list") << int(ConversionMode::FilesList) << 3 << QStringList()
                                << (file_controls + lists);
    // Text block disables the file controls, and with transform 2 the list controls as well. Table
    // mode leaves only Autolink and the replacement list enabled.
    QTest::newRow("text block") << int(ConversionMode::TextBlock) << 0 << file_controls
                                << (lists + QStringList{"AutotabsCheck", "AutolineCheck"});
    QTest::newRow("text block, lists")
        << int(ConversionMode::TextBlock) << 2 << (file_controls + lists)
        << QStringList{"AutotabsCheck", "AutolineCheck"};
    QTest::newRow("table") << int(ConversionMode::TableToHtml) << 0
                           << (file_controls + lists +
                               QStringList{"AutotabsCheck", "AutolineCheck"})
                           << QStringList{"AutolinkCheck", "ReplacementList"};
  }
  void ModeDisablesWhatItDoesNotUse() {
    QFETCH(int, mode);
    QFETCH(int, transform);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, enabled);
    DialogFixture f;
    Settings s = Defaults();
    // A real template holding the placeholder is written first, so the Preview state depends only
    // on the mode and not on a missing file.
    s.TemplateFile = f.WriteFile("t.html", "<p>%MAINTEXT%</p>").toStdString();
    f.Open(s, ConversionMode(mode), transform);
    for (const QString& name : disabled) QVERIFY2(!f.Control(name)->isEnabled(), qPrintable(name));
    for (const QString& name : enabled) QVERIFY2(f.Control(name)->isEnabled(), qPrintable(name));
    // Preview is expected to be enabled only for the mode values 0 and 1, the two file-converting
    // rows in this table.
    QCOMPARE(f.Control("PreviewButton")->isEnabled(), mode <= 1);
  }

  // ---- Rules between controls ----------------------------------------------

  // Each row: settings to start from, the control worked, how (click or
  // Enter), and the state of the controls afterwards ("+" checked or on,
  // "-" cleared, "e" enabled, "d" disabled).
  void DependencyRules_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QStringList>("expected");
    // With line breaks chosen, the whole detection group and the smart-formatting check and label
    // go disabled.
    QTest::newRow("line breaks format")
        << ""
        << "LineBreaksRadio" << false
        << QStringList{"d EmptyRowsRadio", "d DetectTabsRadio", "d DetectionGroup",
                       "d SmartFormattingCheck", "d SmartFormattingLabel"};
    // Going back to Paragraphs enables detection again. With tab detection still selected, smart
    // formatting stays disabled; with empty-row detection, as in the next row, it is enabled.
    QTest::newRow("paragraphs again, tab detection")
        << "format1 detect2"
        << "ParagraphsRadio" << false
        << QStringList{"e EmptyRowsRadio", "e DetectionGroup", "d SmartFormattingCheck"};
    QTest::newRow("paragraphs again, empty rows")
        << "format1"
        << "ParagraphsRadio" << true
        << QStringList{"e EmptyRowsRadio", "e SmartFormattingCheck", "e SmartFormattingLabel"};
    // Detecting line breaks checks the smart-formatting box while disabling it.
    QTest::newRow("detect line breaks")
        << ""
        << "DetectLineBreaksRadio" << false
        << QStringList{"d SmartFormattingCheck", "d SmartFormattingLabel",
                       "+ SmartFormattingCheck"};
    QTest::newRow("detect empty rows")
        << "detect0"
        << "EmptyRowsRadio" << true
        << QStringList{"e SmartFormattingCheck", "e SmartFormattingLabel"};
    QTest::newRow("autolink off by click")
        << ""
        << "AutolinkCheck" << false
        << QStringList{"- AutolinkCheck", "d AddTargetCheck", "- AddTargetCheck"};
    // The two Autolink rows differ only in how the check is worked: a click also clears the
    // AddTarget mark, while Enter leaves the mark and only disables the control.
    QTest::newRow("autolink off by Enter keeps the mark")
        << ""
        << "AutolinkCheck" << true
        << QStringList{"- AutolinkCheck", "d AddTargetCheck", "+ AddTargetCheck"};
    // Turning Autolink on enables AddTarget, but the mark that was cleared earlier stays cleared.
    QTest::newRow("autolink on") << "autolink0"
                                 << "AutolinkCheck" << false
                                 << QStringList{"+ AutolinkCheck", "e AddTargetCheck",
                                                "- AddTargetCheck"};
    QTest::newRow("template off") << "template"
                                  << "ApplyTemplateCheck" << false
                                  << QStringList{"d TemplatePathEdit", "d ChooseTemplateButton",
                                                 "d PreviewButton"};
    // When Apply Template is turned on, the path field and the "..." button are enabled, but
    // Preview is enabled only when the path names an existing file.
    QTest::newRow("template on, file exists")
        << "template template0"
        << "ApplyTemplateCheck" << true
        << QStringList{"e TemplatePathEdit", "e ChooseTemplateButton", "e PreviewButton"};
    QTest::newRow("template on, no file")
        << "template0"
        << "ApplyTemplateCheck" << false
        << QStringList{"e TemplatePathEdit", "e ChooseTemplateButton", "d PreviewButton"};
    // Turning automatic unordered lists on checks only By149, and turning them off clears all
    // three bullet checks.
    QTest::newRow("unordered on") << "unordered0"
                                  << "AutoUnorderedCheck" << false
                                  << QStringList{"+ By149Check", "- By42Check", "- By45Check"};
    QTest::newRow("unordered off") << "by42"
                                   << "AutoUnorderedCheck" << true
                                   << QStringList{"- By149Check", "- By42Check", "- By45Check"};
    // Checking a single bullet turns unordered lists on without checking By149. Clearing the last
    // checked bullet turns unordered lists off, while clearing one of two leaves them on.
    QTest::newRow("a bullet on") << "unordered0"
                                 << "By45Check" << false
                                 << QStringList{"+ AutoUnorderedCheck", "+ By45Check",
                                                "- By149Check"};
    QTest::newRow("last bullet off")
        << ""
        << "By149Check" << false << QStringList{"- AutoUnorderedCheck"};
    QTest::newRow("one of two bullets off")
        << "by42"
        << "By149Check" << true << QStringList{"+ AutoUnorderedCheck", "+ By42Check"};
  }
  void DependencyRules() {
    QFETCH(QString, start);
    QFETCH(QString, control);
    QFETCH(bool, enter);
    QFETCH(QStringList, expected);
    DialogFixture f;
    Settings s = Defaults();
    // Each word in the start string changes one setting from the defaults: "format1", "detect2"
    // and "detect0" set the format and detection, "autolink0" turns Autolink off, "unordered0"
    // turns unordered lists and By149 off, "by42" turns By42 on, "template" writes a valid
    // template file, and "template0" turns Apply Template off.
    const QStringList words = start.split(' ', Qt::SkipEmptyParts);
    if (words.contains("format1")) s.Format = 1;
    if (words.contains("detect2")) s.Detect = 2;
    if (words.contains("detect0")) s.Detect = 0;
    if (words.contains("autolink0")) s.Autolink = false;
    if (words.contains("unordered0")) s.AutoUnordered = s.By149 = false;
    if (words.contains("by42")) s.By42 = true;
    if (words.contains("template")) {
      s.TemplateFile = f.WriteFile("t.html", "%MAINTEXT%").toStdString();
    }
    s.Template = !words.contains("template0");
    // The page holding the control must be the one shown, or clicks and keys would reach a hidden
    // widget. Template and radio controls sit on page 1; the rest used here are on page 2.
    f.Open(s, ConversionMode::SingleFile, 0,
           control.contains("Template") || control.contains("Radio") ? 1 : 2);
    QWidget* worked = f.Control(control);
    if (enter) {
      // Enter goes through the dialog's own key handling of the focused control, which is not the
      // same as a click, as the two Autolink rows show.
      worked->setFocus();
      QTest::keyClick(worked, Qt::Key_Return);
    } else {
      // The click lands 6 pixels from the left edge, where the box or circle is drawn, so it
      // toggles the control however long its caption is.
      QTest::mouseClick(worked, Qt::LeftButton, {}, QPoint(6, worked->height() / 2));
    }
    for (const QString& item : expected) {
      // Strips the one-letter code and the blank that follows it.
      const QString name = item.mid(2);
      QWidget* widget = f.Control(name);
      // A code other than the four listed checks nothing.
      switch (item[0].toLatin1()) {
        case '+':
          QVERIFY2(f.Checked(name), qPrintable(item));
          break;
        case '-':
          QVERIFY2(!f.Checked(name), qPrintable(item));
          break;
        case 'e':
          QVERIFY2(widget->isEnabled(), qPrintable(item));
          break;
        case 'd':
          QVERIFY2(!widget->isEnabled(), qPrintable(item));
          break;
      }
    }
  }

  void TemplatePathEditingDecidesPreview() {
    DialogFixture f;
    const QString good = f.WriteFile("good.html", "%MAINTEXT%");
    f.Open(Defaults(), ConversionMode::SingleFile, 0, 1);
    auto* path = f.Find<QLineEdit>("TemplatePathEdit");
    path->clear();
    // Typing character by character makes the dialog check the path after each change. The full
    // name of the written file enables Preview, and losing the last character disables it again.
    QTest::keyClicks(path, good);
    QVERIFY(f.Control("PreviewButton")->isEnabled());
    QTest::keyClick(path, Qt::Key_Backspace);
    QVERIFY(!f.Control("PreviewButton")->isEnabled());
    // Enter in the path presses no button.
    QTest::keyClick(path, Qt::Key_Return);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.dialogs.last_start_folder.isEmpty());
    QVERIFY(f.opener.opened_files.isEmpty());
  }

  // ---- By Default, OK, Cancel ----------------------------------------------

  void ByDefaultSetsTheRecommendedValuesButNotTheLanguage() {
    DialogFixture f;
    Settings s = Defaults();
    // Every value here is set away from its default, so the test can tell which controls By
    // Default resets and which it leaves alone. The language and the template path must survive
    // the reset.
    s.Language = "Deutsch";
    s.SetMode = false;
    s.Browse = true;
    s.RemInDir = true;
    s.TitleName = false;
    s.Format = 1;
    s.Detect = 0;
    s.Encoding = "UTF-8";
    s.Template = false;
    s.TemplateFile = "/kept/path.html";
    s.Autolink = false;
    s.By42 = true;
    s.Replacements = {"65,a,1"};
    f.Open(s);
    // By Default only changes the controls. Nothing reaches the settings until OK and ApplyTo
    // further down.
    QTest::mouseClick(f.Find<QPushButton>("ByDefaultButton"), Qt::LeftButton);
    for (const char* name :
         {"RememberTabCheck", "CopyToClipboardCheck", "FromFilenamesRadio", "ParagraphsRadio",
          "EmptyRowsRadio", "SmartFormattingCheck", "ApplyTemplateCheck", "AutolinkCheck",
          "AddTargetCheck", "AutoOrderedCheck", "AutoUnorderedCheck", "By149Check", "AutolineCheck",
          "AutotabsCheck"}) {
      QVERIFY2(f.Checked(name), name);
    }
    for (const char* name : {"RememberInputCheck", "RememberOutputCheck", "OpenInBrowserCheck",
                             "ReplaceSpacesCheck", "By42Check", "By45Check"}) {
      QVERIFY2(!f.Checked(name), name);
    }
    for (const char* name :
         {"EmptyRowsRadio", "SmartFormattingCheck", "TemplatePathEdit", "ChooseTemplateButton"}) {
      QVERIFY2(f.Control(name)->isEnabled(), name);
    }
    // The other controls keep their enabled state.
    QVERIFY(!f.Control("AddTargetCheck")->isEnabled());
    QVERIFY(!f.Control("PreviewButton")->isEnabled());
    // Encoding goes back to row 0, the language stays at Deutsch (row 1), and the replacement list
    // goes back to the six default rows.
    QCOMPARE(f.Find<QComboBox>("EncodingList")->currentIndex(), 0);
    QCOMPARE(f.Find<QComboBox>("LanguageList")->currentIndex(), 1);
    QCOMPARE(f.Find<QLineEdit>("TemplatePathEdit")->text(), QString("/kept/path.html"));
    QCOMPARE(f.List()->topLevelItemCount(), 6);
    QCOMPARE(f.Row(0), QString("   &|   &amp;|0"));
    QCOMPARE(f.Row(5), QString::fromUtf8("   ®|   &reg;|1"));

    RunContext run;
    // DeclareCharset starts as true, so the row-0 encoding has to clear it; "none" means no
    // charset declaration.
    run.DeclareCharset = true;
    Settings accepted = s;
    QTest::mouseClick(f.Find<QPushButton>("OptionsOkButton"), Qt::LeftButton);
    f.dialog->ApplyTo(accepted, run);
    QCOMPARE(accepted.Replacements, DefaultReplacements());
    QCOMPARE(accepted.Encoding, std::string("none"));
    QVERIFY(!run.DeclareCharset);
    QCOMPARE(accepted.Language, std::string("Deutsch"));
    // The path names no file, so the template stays off.
    QVERIFY(!accepted.Template);
  }

  void OkKeepsNinetyNineTrimmedRows() {
    DialogFixture f;
    Settings s = Defaults();
    s.Replacements.clear();
    // The codes cycle through 65 to 90, so the 120 rows contain many repeats of the same code. All
    // of them are still shown, which means duplicates are not merged when the list is filled.
    for (int i = 0; i < 120; ++i) s.Replacements.push_back(std::to_string(65 + i % 26) + ",r,1");
    // The blanks and the tab around "spaced" must be gone in the stored entry.
    s.Replacements[0] = "65,  spaced \t,1";
    f.Open(s);
    QCOMPARE(f.List()->topLevelItemCount(), 120);
    const std::vector<std::string> stored = f.Accepted().Replacements;
    // OK stores no more than 99 rows, the first 99 of the 120 shown.
    QCOMPARE(stored.size(), std::size_t(99));
    QCOMPARE(stored.front(), std::string("65,spaced,1"));
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
  }

  void EncodingChoiceSetsTheDeclaration_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("declare");
    // Row 28 is UTF-8 and row 11 is KOI8-R, both of which are declared; row 0 stores "none" and
    // clears the declaration.
    QTest::newRow("UTF-8") << 28 << "UTF-8" << true;
    QTest::newRow("KOI8-R") << 11 << "KOI8-R" << true;
    QTest::newRow("None") << 0 << "none" << false;
  }
  void EncodingChoiceSetsTheDeclaration() {
    QFETCH(int, row);
    QFETCH(QString, encoding);
    QFETCH(bool, declare);
    DialogFixture f;
    f.Open(Defaults());
    f.Find<QComboBox>("EncodingList")->setCurrentIndex(row);
    QTest::mouseClick(f.Find<QPushButton>("OptionsOkButton"), Qt::LeftButton);
    Settings s = Defaults();
    RunContext run;
    // The run value starts opposite to the expected one, so each row proves that ApplyTo sets it
    // in either direction.
    run.DeclareCharset = !declare;
    f.dialog->ApplyTo(s, run);
    QCOMPARE(QString::fromStdString(s.Encoding), encoding);
    QCOMPARE(run.DeclareCharset, declare);
  }

  void ValuesOfDisabledControlsAreStillRead() {
    DialogFixture f;
    Settings s = Defaults();
    // Text Block mode disables the file controls but leaves them in place.
    f.Open(s, ConversionMode::TextBlock);
    // In Text Block mode the formatting controls are disabled but keep
    // their values, which OK reads.
    f.Find<QRadioButton>("PreformattedRadio")->setChecked(true);
    f.Find<QComboBox>("EncodingList")->setCurrentIndex(28);
    const Settings accepted = f.Accepted();
    QCOMPARE(accepted.Format, 2);
    QCOMPARE(accepted.Encoding, std::string("UTF-8"));
  }

  // ---- Keyboard --------------------------------------------------------------

  void TabFollowsTheFixedOrderSkippingDisabledControls() {
    DialogFixture f;
    Settings s = Defaults();
    // Apply Template is off, so its path, its "..." button and Preview are disabled and Tab must
    // skip all three.
    s.Template = false;
    f.Open(s, ConversionMode::SingleFile, 0, 1);
    QCOMPARE(f.Focused(), QString("FromFilenamesRadio"));
    QStringList visited;
    // Fourteen presses: thirteen visit the page's enabled controls and the three buttons, and the
    // last one wraps back to the first control.
    for (int i = 0; i < 14; ++i) {
      f.Key(Qt::Key_Tab);
      visited << f.Focused();
    }
    // Template off: its path, "..." and Preview are skipped; the order wraps
    // over the three buttons back to the page's first control.
    QCOMPARE(visited,
             (QStringList{"FromFirstRowsRadio", "ParagraphsRadio", "LineBreaksRadio",
                          "PreformattedRadio", "EncodingList", "EmptyRowsRadio",
                          "SmartFormattingCheck", "DetectLineBreaksRadio", "DetectTabsRadio",
                          "ApplyTemplateCheck", "OptionsOkButton", "ByDefaultButton",
                          "OptionsCancelButton", "FromFilenamesRadio"}));
    // Shift+Tab from the page's first control wraps backwards to Cancel.
    f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.Focused(), QString("OptionsCancelButton"));
  }

  void CtrlTabChangesPagesAndWraps() {
    DialogFixture f;
    f.Open(Defaults());
    auto* pages = f.Find<QTabWidget>("OptionsPages");
    // Each page puts focus on its first control when it is shown. On the replacement page the
    // first row also becomes current, which enables Modify.
    QCOMPARE(f.Focused(), QString("RememberTabCheck"));
    f.Key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(f.Focused(), QString("FromFilenamesRadio"));
    f.Key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(f.Focused(), QString("ReplacementList"));
    QCOMPARE(f.List()->currentItem(), f.List()->topLevelItem(0));
    QVERIFY(f.Control("ModifyReplacementButton")->isEnabled());
    // Ctrl+Tab wraps from the last page to the first, and Ctrl+Shift+Tab wraps from the first back
    // to the last.
    f.Key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    f.Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), 2);
  }

  void FormattingPageWithoutTitlesFocusesOk() {
    DialogFixture f;
    // In Text Block mode the title radios are disabled, so showing the formatting page puts focus
    // on OK instead.
    f.Open(Defaults(), ConversionMode::TextBlock);
    f.Key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.Focused(), QString("OptionsOkButton"));
  }

  void UpDownWrapInTheThreeLists() {
    DialogFixture f;
    f.Open(Defaults());
    auto* language = f.Find<QComboBox>("LanguageList");
    language->setFocus();
    // Up on the first language wraps to the last (row 2), and Down from there wraps back to row 0.
    f.Key(Qt::Key_Up);
    QCOMPARE(language->currentIndex(), 2);
    f.Key(Qt::Key_Down);
    QCOMPARE(language->currentIndex(), 0);
    auto* encoding = f.Find<QComboBox>("EncodingList");
    // The encoding list wraps the same way between row 29 and row 0.
    encoding->setCurrentIndex(29);
    encoding->setFocus();
    f.Key(Qt::Key_Down);
    QCOMPARE(encoding->currentIndex(), 0);
    f.Key(Qt::Key_Up);
    QCOMPARE(encoding->currentIndex(), 29);
    f.List()->setCurrentItem(f.List()->topLevelItem(0));
    f.List()->setFocus();
    // In the replacement list, Up from the first of the six default rows wraps to row 5.
    f.Key(Qt::Key_Up);
    QCOMPARE(f.List()->indexOfTopLevelItem(f.List()->currentItem()), 5);
    f.Key(Qt::Key_Down);
    QCOMPARE(f.List()->indexOfTopLevelItem(f.List()->currentItem()), 0);
  }

  void OneLanguageDoesNotMove() {
    DialogFixture f;
    // Both lists are shrunk before Open so the dialog sees a single language.
    f.names.resize(1);
    f.captions.resize(1);
    f.Open(Defaults());
    auto* language = f.Find<QComboBox>("LanguageList");
    language->setFocus();
    // With only one entry, wrapping leaves the selection at row 0.
    f.Key(Qt::Key_Down);
    QCOMPARE(language->currentIndex(), 0);
  }

  void EnterTogglesChecksRadiosAndListRows() {
    DialogFixture f;
    f.Open(Defaults(), ConversionMode::SingleFile, 0, 1);
    auto* from_names = f.Find<QRadioButton>("FromFilenamesRadio");
    from_names->setFocus();
    // Enter on either title radio selects the other one, so two presses return to the start. Enter
    // on a radio that is already selected, such as Paragraphs, leaves it selected.
    f.Key(Qt::Key_Return);
    QVERIFY(f.Checked("FromFirstRowsRadio"));
    f.Key(Qt::Key_Return);  // either title radio switches to the other
    QVERIFY(f.Checked("FromFilenamesRadio"));
    f.Find<QRadioButton>("ParagraphsRadio")->setFocus();
    f.Key(Qt::Key_Return);  // selected already: nothing happens
    QVERIFY(f.Checked("ParagraphsRadio"));

    f.Key(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.Focused(), QString("ReplacementList"));
    // Enter toggles the check of the current row. The first default row starts unchecked, so it
    // becomes checked.
    f.Key(Qt::Key_Return);
    QCOMPARE(f.List()->topLevelItem(0)->checkState(0), Qt::Checked);
    // With no row selected, Enter changes nothing.
    f.List()->clearSelection();
    // All six rows are checked after this press, which shows that Enter with no selected row left
    // them unchanged.
    f.Key(Qt::Key_Return);
    for (int row = 0; row < 6; ++row) {
      QCOMPARE(f.List()->topLevelItem(row)->checkState(0), Qt::Checked);
    }
    f.Find<QPushButton>("OptionsCancelButton")->setFocus();
    // Enter on Cancel rejects the dialog and hides it.
    f.Key(Qt::Key_Return);
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!f.dialog->isVisible());
  }

  void EnterOnOkAccepts() {
    DialogFixture f;
    f.Open(Defaults());
    f.Find<QPushButton>("OptionsOkButton")->setFocus();
    // The keypad Enter key on OK accepts just as Return does.
    f.Key(Qt::Key_Enter);
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
  }

  void ClickOutsideRowsDisablesModifyAndRemove() {
    DialogFixture f;
    f.Open(Defaults(), ConversionMode::SingleFile, 0, 2);
    QTreeWidget* list = f.List();
    const QRect first = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QVERIFY(f.Control("ModifyReplacementButton")->isEnabled());
    // The point near the bottom of the viewport lies below the six rows, since they do not fill
    // the list's height. Clicking there leaves no row selected, and both buttons follow that.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(first.center().x(), list->viewport()->height() - 3));
    QVERIFY(!f.Control("ModifyReplacementButton")->isEnabled());
    QVERIFY(!f.Control("RemoveReplacementButton")->isEnabled());
  }

  // ---- Replacement editor ----------------------------------------------------

  void EditorKeepsOneSymbolAndEnablesOkWhenComplete() {
    InterfaceTexts texts;
    // The flag true opens the editor for adding, with empty symbol and replacement fields.
    ReplacementEditor editor(texts, true, QString(), QString());
    editor.show();
    QCOMPARE(editor.windowTitle(), QString("Add"));
    auto* symbol = editor.findChild<QLineEdit*>("SymbolEdit");
    auto* replacement = editor.findChild<QLineEdit*>("ReplacementEdit");
    auto* ok = editor.findChild<QPushButton*>("ReplacementOkButton");
    QVERIFY(!ok->isEnabled());
    // insert behaves like a paste, and the symbol field keeps only its first character.
    symbol->insert("abc");  // as a paste does
    QCOMPARE(symbol->text(), QString("a"));
    QVERIFY(!ok->isEnabled());
    replacement->setText("&a;");
    QVERIFY(ok->isEnabled());
    symbol->clear();
    QVERIFY(!ok->isEnabled());
    // A character outside the 16-bit range takes two UTF-16 code units but counts as one symbol,
    // so it is kept whole and only the "x" after it is dropped.
    symbol->setText(QString::fromUtf8("😀x"));  // one character outside the 16-bit range
    QCOMPARE(symbol->text(), QString::fromUtf8("😀"));
    QVERIFY(ok->isEnabled());
    // A blank symbol is accepted and kept by its code.
    symbol->setText(" ");
    QVERIFY(ok->isEnabled());
  }

  void EditorTabCycleSkipsADisabledOk() {
    InterfaceTexts texts;
    // The flag false opens the editor for modifying, with both fields already filled, so OK is
    // enabled and takes part in the Tab cycle.
    ReplacementEditor editor(texts, false, "<", "&lt;");
    editor.show();
    QApplication::setActiveWindow(&editor);
    (void)QTest::qWaitForWindowActive(&editor);
    QCOMPARE(editor.windowTitle(), QString("Modify"));
    auto focused = [] { return QApplication::focusWidget()->objectName(); };
    QCOMPARE(focused(), QString("SymbolEdit"));
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << focused();
    }
    QCOMPARE(visited, (QStringList{"ReplacementEdit", "ReplacementOkButton",
                                   "ReplacementCancelButton", "SymbolEdit"}));
    // With the symbol cleared, OK is disabled and both Tab and Shift+Tab must skip it, as the next
    // presses check.
    editor.findChild<QLineEdit*>("SymbolEdit")->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QString("ReplacementCancelButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QString("ReplacementEdit"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), QString("ReplacementCancelButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(editor.result(), int(QDialog::Rejected));
  }

  void AddModifyRemoveWorkOnTheList() {
    DialogFixture f;
    Settings s = Defaults();
    // The second entry has blanks in front of its replacement and is unchecked, so Modify can be
    // checked for trimming and for keeping the check state.
    s.Replacements = {"60,&lt;,1", "62,   &gt;,0"};
    f.Open(s, ConversionMode::SingleFile, 0, 2);
    QTreeWidget* list = f.List();

    // The typed symbol "xyz" is cut by the editor to "x", and a row added this way starts checked.
    f.dialogs.modal_scripts.push_back(EditorAnswer("xyz", "[x]"));
    QTest::mouseClick(f.Find<QToolButton>("AddReplacementButton"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(f.Row(2), QString("   x|   [x]|1"));
    // Cancelled: nothing changes.
    QTest::mouseClick(f.Find<QToolButton>("AddReplacementButton"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 3);

    // Modify shows the row without its blanks; the check box stays.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(1)).center());
    QString shown_symbol, shown_replacement;
    // The script captures what the editor shows before changing the replacement. It runs when
    // Modify opens the editor, and it is queued after the row click so it cannot answer the wrong
    // dialog.
    f.dialogs.modal_scripts.push_back([&](QDialog& dialog) {
      shown_symbol = dialog.findChild<QLineEdit*>("SymbolEdit")->text();
      shown_replacement = dialog.findChild<QLineEdit*>("ReplacementEdit")->text();
      dialog.findChild<QLineEdit*>("ReplacementEdit")->setText("&#62;");
      return int(QDialog::Accepted);
    });
    QTest::mouseClick(f.Find<QToolButton>("ModifyReplacementButton"), Qt::LeftButton);
    QCOMPARE(shown_symbol, QString(">"));
    QCOMPARE(shown_replacement, QString("&gt;"));
    QCOMPARE(f.Row(1), QString("   >|   &#62;|0"));

    // Remove selects the row above, or the new first row.
    QTest::mouseClick(f.Find<QToolButton>("RemoveReplacementButton"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QTest::mouseClick(f.Find<QToolButton>("RemoveReplacementButton"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(f.Row(0), QString("   x|   [x]|1"));
    QTest::mouseClick(f.Find<QToolButton>("RemoveReplacementButton"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!f.Control("RemoveReplacementButton")->isEnabled());
  }

  void NinthRowNarrowsTheSecondColumnAndScrolls() {
    DialogFixture f;
    Settings s = Defaults();
    // Eight rows still fit without a scroll bar. The ninth one must bring up the scroll bar,
    // narrow the second column to make room for it, and scroll to the new row at the bottom.
    s.Replacements = {"65,a,1", "66,b,1", "67,c,1", "68,d,1",
                      "69,e,1", "70,f,1", "71,g,1", "72,h,1"};
    f.Open(s, ConversionMode::SingleFile, 0, 2);
    QTreeWidget* list = f.List();
    const int wide = list->header()->sectionSize(1);
    f.dialogs.modal_scripts.push_back(EditorAnswer("i", "ninth"));
    QTest::mouseClick(f.Find<QToolButton>("AddReplacementButton"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 9);
    QVERIFY(list->header()->sectionSize(1) < wide);
    QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
  }

  void BlankSymbolIsStoredByItsCode() {
    DialogFixture f;
    f.Open(Defaults(), ConversionMode::SingleFile, 0, 2);
    // A single blank is a valid symbol. It is stored by its code, 32, just like any other
    // character.
    f.dialogs.modal_scripts.push_back(EditorAnswer(" ", "&nbsp;"));
    QTest::mouseClick(f.Find<QToolButton>("AddReplacementButton"), Qt::LeftButton);
    const std::vector<std::string> stored = f.Accepted().Replacements;
    QCOMPARE(stored.back(), std::string("32,&nbsp;,1"));
  }

  // ---- Template chooser and preview -------------------------------------------

  void ChosenTemplateIsCheckedForSizeAndPlaceholder_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("error");
    // The filler plus the ten-character placeholder comes to exactly 102400 bytes, which is
    // accepted; one byte more is rejected with the size message.
    const QByteArray filler(102400 - 10, 'x');
    QTest::newRow("exactly 100 KB") << (filler + "%MAINTEXT%") << QString();
    QTest::newRow("one byte more")
        << (filler + "%MAINTEXT%!") << "Template files larger than 100 kb are not supported!";
    QTest::newRow("no placeholder")
        << QByteArray("<html></html>")
        << "File format does not appear to be a valid Vellicor Template!";
    // The placeholder must appear in one piece, so a line break inside it makes the file invalid.
    QTest::newRow("split over two lines")
        << QByteArray("%MAIN\r\nTEXT%")
        << "File format does not appear to be a valid Vellicor Template!";
    // The length is given explicitly because the literal contains zero bytes, which would
    // otherwise end it early.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01%MAIN\x00TEXT%", 16)
                            << "File format does not appear to be a valid Vellicor Template!";
  }
  void ChosenTemplateIsCheckedForSizeAndPlaceholder() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);
    DialogFixture f;
    const QString file = f.WriteFile("chosen.html", contents);
    Settings s = Defaults();
    // An existing current template makes the chooser start in that file's folder, which is the
    // temporary folder.
    s.TemplateFile = f.WriteFile("old.html", "%MAINTEXT%").toStdString();
    f.Open(s, ConversionMode::SingleFile, 0, 1);
    f.dialogs.template_answers.push_back(file);
    QTest::mouseClick(f.Find<QPushButton>("ChooseTemplateButton"), Qt::LeftButton);
    // The open dialog starts in the folder of the current template.
    QCOMPARE(f.dialogs.last_start_folder, f.dir.path());
    auto* path = f.Find<QLineEdit>("TemplatePathEdit");
    // A valid choice fills the path field, reports no error and enables Preview.
    if (error.isEmpty()) {
      QVERIFY(f.dialogs.errors.isEmpty());
      QCOMPARE(path->text(), file);
      QVERIFY(f.Control("PreviewButton")->isEnabled());
      return;
    }
    // An invalid choice reports one error, clears the path, unchecks Apply Template and disables
    // the three template controls.
    QCOMPARE(f.dialogs.errors, QStringList{"Vellicor|" + error});
    QVERIFY(path->text().isEmpty());
    QVERIFY(!f.Checked("ApplyTemplateCheck"));
    for (const char* name : {"TemplatePathEdit", "ChooseTemplateButton", "PreviewButton"}) {
      QVERIFY(!f.Control(name)->isEnabled());
    }
    // Nothing else changed, and Cancel leaves the settings alone.
    QVERIFY(f.Checked("AutolinkCheck"));
  }

  void ChooserStartsInTheProgramTemplatesAndReportsAMissingFile() {
    DialogFixture f;
    // Entry 99 is a message with "$" in it, and the error shown must have that "$" replaced by the
    // chosen path.
    f.texts.Set(99, "Datei „$“ fehlt!");
    Settings s = Defaults();
    // The current template does not exist, so the chooser must start in the Templates folder under
    // the program folder instead of in the template's own folder.
    s.TemplateFile = "/gone/template.html";
    f.Open(s, ConversionMode::SingleFile, 0, 1);
    f.dialogs.template_answers.push_back("/gone/other.html");
    QTest::mouseClick(f.Find<QPushButton>("ChooseTemplateButton"), Qt::LeftButton);
    QCOMPARE(f.dialogs.last_start_folder, f.dir.path() + "/Templates");
    QCOMPARE(f.dialogs.errors,
             QStringList{QString::fromUtf8("Vellicor|Datei „/gone/other.html“ fehlt!")});
    QVERIFY(!f.Checked("ApplyTemplateCheck"));
    // Cancelling the file dialog changes nothing.
    f.dialogs.errors.clear();
    // Apply Template is checked again by hand. The next chooser click has no queued answer, which
    // acts as a cancelled file dialog, so no error appears and the check stays.
    f.Find<QCheckBox>("ApplyTemplateCheck")->click();
    QTest::mouseClick(f.Find<QPushButton>("ChooseTemplateButton"), Qt::LeftButton);
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(f.Checked("ApplyTemplateCheck"));
  }

  void PreviewWritesThePageWithTheDialogsChoices() {
    DialogFixture f;
    // The template uses %TITLE% and %ENCODING% twice each, so the test can see which occurrences
    // the preview fills.
    const QString templ = f.WriteFile("t.html",
                                      "<title>%TITLE%</title><meta charset=\"%ENCODING%\">\n"
                                      "<h1>%TITLE%</h1>\n%MAINTEXT%\n<p>%ENCODING%</p>\n");
    Settings s = Defaults();
    s.TemplateFile = templ.toStdString();
    s.Replacements = {"60,&lt;,1"};
    f.Open(s, ConversionMode::SingleFile, 0, 1);
    // Choices not yet applied: titles from the text, line breaks, UTF-8, and
    // an added replacement.
    f.Find<QRadioButton>("FromFirstRowsRadio")->click();
    f.Find<QRadioButton>("LineBreaksRadio")->click();
    f.Find<QComboBox>("EncodingList")->setCurrentIndex(28);
    f.dialogs.modal_scripts.push_back(EditorAnswer("T", "[T]"));
    QTest::mouseClick(f.Find<QToolButton>("AddReplacementButton"), Qt::LeftButton);
    QTest::mouseClick(f.Find<QPushButton>("PreviewButton"), Qt::LeftButton);

    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.opener.opened_files.size(), 1);
    const QString page_path = f.opener.opened_files.front();
    // The preview page is written as temp.html and opened once through the opener.
    QVERIFY(page_path.endsWith("/temp.html"));
    QFile page(page_path);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The page uses CRLF line ends although the template uses LF. The title comes from the sample
    // text's first rows and does not get the added replacement that the body gets.
    QVERIFY(
        html.startsWith("<title>Text Sample</title><meta charset=\"UTF-8\">\r\n"
                        "<h1>Text Sample</h1>\r\n"));
    // Line breaks, the added replacement, a rule and a link.
    QVERIFY(html.contains("[T]ext Sample<BR>"));
    QVERIFY(html.contains("<HR>"));
    QVERIFY(html.contains("<A HREF=\"https://www.example.com/\""));
    // Only the first %ENCODING%, before the text, is filled.
    QVERIFY(html.endsWith("<p>%ENCODING%</p>\r\n"));
    // Nothing was applied.
    QVERIFY(f.dialog->isVisible());
  }

  void PreviewOfAVanishedOrInvalidTemplateResetsTheControls() {
    DialogFixture f;
    const QString templ = f.WriteFile("t.html", "%MAINTEXT%");
    Settings s = Defaults();
    s.TemplateFile = templ.toStdString();
    f.Open(s, ConversionMode::SingleFile, 0, 1);
    // The file is made invalid after the dialog was filled, so Preview checks it again at click
    // time rather than trusting the state it had when filled.
    f.WriteFile("t.html", "no placeholder");
    QTest::mouseClick(f.Find<QPushButton>("PreviewButton"), Qt::LeftButton);
    QCOMPARE(f.dialogs.errors,
             QStringList{"Vellicor|File format does not appear to be a valid Vellicor Template!"});
    QVERIFY(!f.Checked("ApplyTemplateCheck"));
    // After the failed check Apply Template is unchecked and no page is opened.
    QVERIFY(f.opener.opened_files.isEmpty());

    f.Find<QCheckBox>("ApplyTemplateCheck")->click();
    f.Find<QLineEdit>("TemplatePathEdit")->setText(templ);
    QFile::remove(templ);
    // Preview is enabled by hand so the click reaches it although the file is gone; the dialog
    // must then report the missing file and clear the path.
    f.Find<QPushButton>("PreviewButton")->setEnabled(true);
    QTest::mouseClick(f.Find<QPushButton>("PreviewButton"), Qt::LeftButton);
    QCOMPARE(f.dialogs.errors.last(), "Vellicor|File with filename \"" + templ + "\" not found!");
    QVERIFY(f.Find<QLineEdit>("TemplatePathEdit")->text().isEmpty());
  }

  void HelpButtonOpensTheOptionsSection() {
    DialogFixture f;
    f.Open(Defaults());
    // The help file is looked up in the program folder. It is missing at first, which gives an
    // error that names it.
    QTest::mouseClick(f.Find<QPushButton>("OptionsHelpButton"), Qt::LeftButton);
    QCOMPARE(f.dialogs.errors, QStringList{"Vellicor|File with filename \"help.html\" not found!"});
    const QString help = f.WriteFile("help.html", "<h2 id=\"options\">Options</h2>");
    QTest::mouseClick(f.Find<QPushButton>("OptionsHelpButton"), Qt::LeftButton);
    // Once the file exists, it is opened at its "options" anchor, and F1 opens it a second time.
    QCOMPARE(f.opener.opened_files, QStringList{help + "#options"});
    f.Key(Qt::Key_F1);
    QCOMPARE(f.opener.opened_files.size(), 2);
  }
};

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"

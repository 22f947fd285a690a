// Rough edges of the window that a first-time user trips over: Start and
// the output field, relative output names, the notice after a run, the font
// dialog, non-breaking spaces from the editors, markup in shown names,
// sources that are no regular files, the editors' look and hints, and the
// page buttons and tooltips that show how to convert.
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/editor_font_dialog.h"
#include "ui/dialogs/progress_window.h"
#include "ui/dialogs/qt_user_dialogs.h"
#include "ui/dialogs/target_exists_dialog.h"
#include "ui/pages/editor_font.h"
#include "ui/pages/files_list_view.h"
#include "ui/pages/text_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Starts the program with the given arguments, then switches off the Template and Browse settings
// and empties the errors that the scripted dialogs recorded during start. Later checks of
// dialogs.errors then see only what the test itself caused.
void LaunchPlain(AppFixture& fixture, const QStringList& arguments = {}) {
  fixture.Launch(arguments);
  fixture.app->CurrentSettings().Template = false;
  fixture.app->CurrentSettings().Browse = false;
  fixture.dialogs.errors.clear();
}

// Collects every label under `top` whose text format is not PlainText, because Qt may render such
// text as markup. Each entry reads "objectName:text", so a failed comparison with an empty list
// names the labels at fault.
QStringList RichLabels(const QWidget& top) {
  QStringList rich;
  for (const QLabel* label : top.findChildren<QLabel*>()) {
    if (label->textFormat() != Qt::PlainText)
      rich.append(label->objectName() + ":" + label->text());
  }
  return rich;
}

}  // namespace

class WindowRoughEdgesTest : public QObject {
  Q_OBJECT

 private slots:
  // Clearing the output field must disable both the Start action and the single-file page's
  // button. Typing a name must enable them again.
  void StartFollowsTheOutputField() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "text\n");
    LaunchPlain(fixture, {source});
    auto* output = fixture.Find<QLineEdit>("OutputFileEdit");
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    output->setFocus();
    output->selectAll();
    QTest::keyClick(output, Qt::Key_Delete);
    QVERIFY(output->text().isEmpty());
    QVERIFY(!fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(!fixture.Find<QToolButton>("SingleFileConvertButton")->isEnabled());
    // With the action disabled, Ctrl+R must start nothing, so no error reaches the scripted
    // dialogs either.
    QTest::keyClick(output, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(fixture.dialogs.errors.isEmpty());
    QTest::keyClicks(output, "back.html");
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
  }

  // Each row gives the OutDirectory setting and where a bare name typed into the output field
  // should end up.
  void RelativeOutputNamesAreTakenInTheOutputFolder_data() {
    QTest::addColumn<QString>("out_directory");  // relative to the fixture folder; "" for none
    QTest::addColumn<QString>("expected");       // relative to the fixture folder
    QTest::newRow("output folder") << "out/"
                                   << "out/typed.html";
    QTest::newRow("no output folder: the input's folder") << ""
                                                          << "in/typed.html";
  }

  void RelativeOutputNamesAreTakenInTheOutputFolder() {
    QFETCH(QString, out_directory);
    QFETCH(QString, expected);
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "text\n");
    QDir(fixture.dir.path()).mkpath("out");
    LaunchPlain(fixture, {source});
    // An empty column becomes an empty string, which means no output folder. Otherwise the folder
    // is absolute, for example "<fixture>/out/".
    fixture.app->CurrentSettings().OutDirectory =
        out_directory.isEmpty() ? std::string()
                                : (fixture.dir.path() + "/" + out_directory).toStdString();
    fixture.Find<QLineEdit>("OutputFileEdit")->setText("typed.html");
    QVERIFY(fixture.RunConversion());
    const QString target = fixture.dir.path() + "/" + expected;
    QVERIFY2(QFileInfo(target).isFile(), qPrintable(target));
    // The bare name must not have been resolved against the process's working directory.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("typed.html")));
    // After the run, the field holds the resolved absolute path and not the bare name typed.
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(), target);
    QVERIFY(fixture.Action("ViewOutputAction")->isEnabled());
  }

  void ASingleFileRunSaysWhatItWrote() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "text\n");
    LaunchPlain(fixture, {source});
    QVERIFY(fixture.RunConversion());
    // The notice names the written file without its folder.
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString("Written: notes.html"));
    QVERIFY(fixture.Action("ViewOutputAction")->isEnabled());
    // A run that writes nothing says nothing of the kind.
    QFile::remove(source);
    // The source is gone, so this run writes nothing. RunConversion still returns true because it
    // counts "nothing started" as success.
    QVERIFY(fixture.RunConversion());
    QVERIFY(!fixture.Window().StatusText(StatusPart::kNotice).startsWith("Written"));
  }

  void FontDialogOpensOnTheEditorsFontWithTheColourInside() {
    Settings settings;
    SetDefaultSettings(settings, SystemDefaults{});
    settings.FontHeight = -16;
    settings.FontBold = 1;
    settings.FontColor = 0x800000;  // navy, stored as 0x00BBGGRR
    const EditorFontChoice current = EditorFontFromSettings(settings);
    // QFontInfo reports the font the system actually resolved. The dialog is therefore compared
    // with that, not with the requested family. The size is rounded because a pixel height can map
    // to a fractional point size.
    const QFontInfo shown(current.font);

    EditorFontDialog dialog(current);
    const QFont offered = dialog.FontPart()->currentFont();
    QCOMPARE(offered.family(), shown.family());
    QCOMPARE(qRound(offered.pointSizeF()), qRound(shown.pointSizeF()));
    QVERIFY(offered.bold());
    QVERIFY(!offered.italic());
    // Regular comes back as regular.
    settings.FontBold = 0;
    EditorFontDialog regular(EditorFontFromSettings(settings));
    QVERIFY(!regular.FontPart()->currentFont().bold());
    QVERIFY(!regular.FontPart()->currentFont().italic());
    // The colour list opens on the stored colour, shown by its name.
    QCOMPARE(dialog.ColourList()->currentText(), QString("Navy"));

    dialog.ColourList()->setCurrentIndex(dialog.ColourList()->findText("Red"));
    // Picking a name in the list changes the colour that Choice() returns.
    QCOMPARE(dialog.Choice().color, QColor(Qt::red));
  }

  // Checks that ChooseFont puts up exactly one modal dialog, the font dialog, and returns the
  // colour picked in it.
  void TheFontCommandShowsOneDialog() {
    InterfaceTexts texts;
    QtUserDialogs dialogs(texts);
    EditorFontChoice current{QFont("Monospace"), QColor(Qt::black)};
    QStringList shown;
    // Answers every modal dialog that comes up: the font dialog by choosing
    // green and OK, anything else by cancelling it.
    QTimer answer;
    // The timer fires every 20 ms while ChooseFont blocks in its modal loop. Each dialog found
    // active is recorded by class name and then answered.
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Ticks before the dialog appears find no modal widget and do nothing.
      if (modal == nullptr) return;
      shown.append(modal->metaObject()->className());
      if (auto* font = qobject_cast<EditorFontDialog*>(modal)) {
        font->ColourList()->setCurrentIndex(font->ColourList()->findText("Green"));
        font->accept();
      } else {
        modal->reject();
      }
    });
    answer.start(20);
    const auto chosen = dialogs.ChooseFont(nullptr, current);
    answer.stop();
    QCOMPARE(shown, QStringList{"vellicor::EditorFontDialog"});
    QVERIFY(chosen.has_value());
    // The list's "Green" is (0, 128, 0), not Qt::green, which is (0, 255, 0).
    QCOMPARE(chosen->color, QColor(0, 128, 0));
  }

  void EditorTextKeepsNonBreakingSpaces() {
    AppFixture fixture;
    LaunchPlain(fixture);
    fixture.app->CurrentSettings().Replacements.push_back("160,&nbsp;,1");
    fixture.Window().SelectPage(Page::TextBlock);
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    input->setPlainText(QString("a") + QChar(0x00A0) + "b\nsecond line");
    // The engine gets UTF-8 with CR LF line breaks, and U+00A0 stays as the bytes C2 A0. The
    // literal is split because "\xA0b" would swallow the b into the hex escape.
    QCOMPARE(input->TextForEngine(), std::string("a\xC2\xA0"
                                                 "b\r\nsecond line"));
    QVERIFY(fixture.RunConversion());
    // The replacement rule added above only shows up in the output if the non-breaking space
    // reached the engine unchanged.
    QVERIFY(fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText().contains("a&nbsp;b"));

    // Copied text keeps it too.
    input->selectAll();
    input->copy();
    // The clipboard receives U+00A0 itself, not an ordinary space, with plain "\n" line breaks.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("a") + QChar(0x00A0) + "b\nsecond line");
  }

  void NamesAndTipsAreShownAsPlainText() {
    AppFixture fixture;
    // The file name carries markup and an entity. Both must come back verbatim wherever the name
    // is shown.
    const QString source = fixture.WriteFile("in/<i>name&amp;.txt", "text\n");
    LaunchPlain(fixture, {source});
    fixture.Window().ShowTip("A tip with <i>markup</i> &lt;kept&gt;");
    QVERIFY(fixture.RunConversion());
    QCOMPARE(RichLabels(fixture.Window()), QStringList());
    // The notice shows the name literally: "&amp;" stays five characters and is not turned into
    // "&".
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice),
             QString("Written: <i>name&amp;.html"));

    RecordingOpener opener;
    // The dialogs are built directly with markup in their inputs. None of their labels may
    // interpret it.
    AboutBox about(MakeTranslatorCredit("<b>Deutsch</b>", "<i>Ann</i>", ""), opener);
    QCOMPARE(RichLabels(about), QStringList());
    InterfaceTexts texts;
    TargetExistsDialog exists(texts, "/out/<b>a</b>.html", true);
    QCOMPARE(RichLabels(exists), QStringList());
    ProgressWindow progress(texts, nullptr);
    for (const char* name : {"ProgressSourceLabel", "ProgressTargetLabel"}) {
      // The progress labels are checked by format alone, whatever text they hold at construction.
      QCOMPARE(progress.findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
    }
  }

#ifdef Q_OS_UNIX
  void OnlyRegularFilesAreTakenAsSources() {
    AppFixture fixture;
    const QString pipe = fixture.dir.path() + "/pipe.txt";
    // Creates a named pipe, which exists but is not a regular file.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString regular = fixture.WriteFile("in/regular.txt", "text\n");
    // The pipe is dropped, but the missing path is kept, and the order of the rest is preserved.
    QCOMPARE(AcceptedStartupFiles({pipe, regular, fixture.dir.path() + "/missing.txt"}),
             QStringList({regular, fixture.dir.path() + "/missing.txt"}));

    // The pipe is refused by each way in: command line, drop and the Open dialog. The input stays
    // empty and Start stays off.
    LaunchPlain(fixture, {pipe});
    QVERIFY(fixture.Find<QLineEdit>("InputFileEdit")->text().isEmpty());
    QVERIFY(!fixture.Action("StartConversionAction")->isEnabled());
    fixture.Window().OnFilesDropped({pipe});
    QVERIFY(fixture.Find<QLineEdit>("InputFileEdit")->text().isEmpty());
    fixture.dialogs.open_answers.push_back({pipe});
    fixture.Action("OpenFileAction")->trigger();
    QVERIFY(fixture.Find<QLineEdit>("InputFileEdit")->text().isEmpty());

    fixture.Window().SelectPage(Page::FilesList);
    // On the files list, a drop of both paths and an Add dialog answered with the pipe together
    // add only the regular file.
    fixture.Window().OnFilesDropped({pipe, regular});
    fixture.dialogs.open_answers.push_back({pipe});
    fixture.Action("AddFilesAction")->trigger();
    auto* list = fixture.Find<QTreeWidget>("FilesListView");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("regular.txt"));
  }
#endif

  // Every editor, the output ones included, keeps the application's normal base colour for its
  // widget. Two input editors and the files list show their hints.
  void EditorsLookEditableAndHint() {
    AppFixture fixture;
    fixture.Launch();
    for (const char* name : {"TextBlockInputEditor", "TextBlockOutputEditor", "TableInputEditor",
                             "TableOutputEditor"}) {
      auto* editor = fixture.Find<TextEditor>(name);
      QCOMPARE(editor->palette().color(QPalette::Base),
               QApplication::palette(editor).color(QPalette::Base));
    }
    QCOMPARE(fixture.Find<TextEditor>("TextBlockInputEditor")->placeholderText(),
             QString("Type or paste text here"));
    QCOMPARE(fixture.Find<TextEditor>("TableInputEditor")->placeholderText(),
             QString("Type or paste text here"));
    QCOMPARE(fixture.Find<FilesListView>("FilesListView")->PlaceholderText(),
             QString("Add files with Ctrl+I, a folder with Ctrl+D, or drop them here"));
  }

  void EachPageHasAConvertButtonAndTooltipsShowKeys() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "text\n");
    // No source is given, so each page's button is compared with whatever state the action has.
    LaunchPlain(fixture);
    QCOMPARE(fixture.Action("StartConversionAction")->toolTip(),
             QString("Start Conversion (Ctrl+R)"));
    QCOMPARE(fixture.Action("AddFilesAction")->toolTip(), QString("Add Files (Ctrl+I)"));
    const struct {
      Page page;
      const char* button;
    } pages[] = {{Page::SingleFile, "SingleFileConvertButton"},
                 {Page::FilesList, "FilesListConvertButton"},
                 {Page::TextBlock, "TextBlockConvertButton"},
                 {Page::Table, "TableConvertButton"}};
    for (const auto& page : pages) {
      fixture.Window().SelectPage(page.page);
      auto* button = fixture.Find<QToolButton>(page.button);
      QVERIFY2(button->isVisible(), page.button);
      QCOMPARE(button->text(), QString("Start Conversion"));
      QCOMPARE(button->toolTip(), QString("Start Conversion (Ctrl+R)"));
      // Each page's button mirrors the enabled state of the shared Start action.
      QCOMPARE(button->isEnabled(), fixture.Action("StartConversionAction")->isEnabled());
    }
    fixture.Window().SelectPage(Page::SingleFile);
    fixture.Window().TakeOverSingleFile(source);
    auto* button = fixture.Find<QToolButton>("SingleFileConvertButton");
    QVERIFY(button->isEnabled());
    // The spy exists before the click, so a quick finish is not missed.
    QSignalSpy finished(&fixture.Window(), &MainWindow::conversionFinished);
    QTest::mouseClick(button, Qt::LeftButton);
    // The spy is awaited only if a run is still going. If the run already ended or never began,
    // there is nothing to wait for.
    QVERIFY(!fixture.Window().IsConverting() || finished.wait(60000));
    QVERIFY(QFileInfo(fixture.dir.path() + "/in/notes.html").isFile());
  }
};

// QTEST_MAIN supplies main() with the application object the widgets need. The moc include is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(WindowRoughEdgesTest)
#include "window_rough_edges_test.moc"

// The Single File and Files List jobs run from the window: targets written,
// every answer to "the target exists", Stop, Cancel, Cancel All, vanished
// sources, closing the window and a second start during a run.
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "platform/instance_channel.h"
#include "ui/dialogs/progress_window.h"
#include "ui/pages/text_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Returns the whole file, or the text <missing> when it cannot be opened; the tests compare
// against <missing> to show that a target was never written or was removed again.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// A text of `paragraphs` short paragraphs.
QByteArray Paragraphs(int paragraphs) {
  // Each paragraph is its number followed by a blank line, so 2 gives Paragraph 0, a blank line,
  // Paragraph 1, a blank line; the last paragraph holds paragraphs - 1, which the Text Block test
  // looks for.
  QByteArray text;
  for (int i = 0; i < paragraphs; ++i) text += "Paragraph " + QByteArray::number(i) + "\n\n";
  return text;
}

// Runs `during` inside the run: while the worker waits for the answer to
// "the target exists" (the target must exist), which is then Overwrite.
void DuringTheRun(AppFixture& fixture, std::function<void()> during) {
  // The stored callback is reached only through the question, so each caller writes the target
  // before the run. The single queued Overwrite answers the first question, and the target's
  // content afterwards shows whether the run still wrote.
  fixture.dialogs.during_question = std::move(during);
  fixture.dialogs.target_answers.push_back(TargetExistsAnswer::Overwrite);
}

// Launches without a template (the fixture has no template file) and clears
// the start-up report about it.
void LaunchPlain(AppFixture& fixture) {
  // Template and Browse are switched off after Launch, so the run neither loads a template nor
  // hands the output to the opener unless a test turns Browse back on. Clearing errors leaves only
  // the test's own errors to count.
  fixture.Launch();
  fixture.app->CurrentSettings().Template = false;
  fixture.app->CurrentSettings().Browse = false;
  fixture.dialogs.errors.clear();
}

ProgressWindow* ShownProgressWindow(AppFixture& fixture) {
  // Looks the window up by object name among the main window's children, so nullptr means none is
  // shown, which the tests expect once a run has ended.
  return fixture.Window().findChild<ProgressWindow*>("ProgressWindow");
}

}  // namespace

class FileJobsTest : public QObject {
  Q_OBJECT

 private slots:
  // The source's <world> must come out escaped and the file must end the HTML. With Browse on, the
  // opener is asked to show exactly that target once. After the run the bar is back at 0, Start is
  // enabled and Stop is not, and the notice names the written file.
  void SingleFileWritesAndOffersTheBrowserView() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "Hello <world>\n");
    LaunchPlain(fixture);
    fixture.app->CurrentSettings().Browse = true;
    fixture.Window().TakeOverSingleFile(source);
    // Before any run there is no output to view.
    QVERIFY(!fixture.Action("ViewOutputAction")->isEnabled());
    QVERIFY(fixture.RunConversion());

    const QString target = fixture.dir.path() + "/in/notes.html";
    QVERIFY(ReadAll(target).contains("Hello &lt;world&gt;"));
    QVERIFY(ReadAll(target).contains("</HTML>"));
    QVERIFY(fixture.Window().SingleOutputReady());
    QVERIFY(fixture.Action("ViewOutputAction")->isEnabled());
    QCOMPARE(fixture.opener.opened_files, QStringList{target});
    QCOMPARE(fixture.Find<QProgressBar>("StatusProgressBar")->value(), 0);
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(!fixture.Action("StopConversionAction")->isEnabled());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString("Written: notes.html"));
    QVERIFY(fixture.dialogs.errors.isEmpty());

    // Editing the target name withdraws the view of the earlier output and
    // the notice about it.
    fixture.Find<QLineEdit>("OutputFileEdit")->setText(fixture.dir.path() + "/in/other.html");
    QVERIFY(!fixture.Action("ViewOutputAction")->isEnabled());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString(" "));
    QVERIFY(!fixture.Window().SingleOutputReady());
  }

  // Answers are stored as int in the row and cast back to TargetExistsAnswer in the test. Rename
  // with summary writes summary.html and shows it in the field. An abandoned rename and Cancel
  // both leave report.html with its old content and the field unchanged.
  void SingleFileAnswersToAnExistingTarget_data() {
    QTest::addColumn<QList<int>>("answers");   // TargetExistsAnswer values
    QTest::addColumn<QStringList>("renames");  // "-" for a cancelled rename
    QTest::addColumn<QString>("written");      // file name holding the new output, or ""
    QTest::addColumn<QString>("field");        // file name shown in OutputFileEdit
    const int overwrite = static_cast<int>(TargetExistsAnswer::Overwrite);
    const int rename = static_cast<int>(TargetExistsAnswer::Rename);
    const int cancel = static_cast<int>(TargetExistsAnswer::Cancel);
    QTest::newRow("overwrite") << QList<int>{overwrite} << QStringList{} << "report.html"
                               << "report.html";
    QTest::newRow("rename") << QList<int>{rename} << QStringList{"summary"} << "summary.html"
                            << "summary.html";
    QTest::newRow("rename abandoned") << QList<int>{rename} << QStringList{"-"} << ""
                                      << "report.html";
    QTest::newRow("cancel") << QList<int>{cancel} << QStringList{} << ""
                            << "report.html";
  }

  // report.html exists before the run, so exactly one question is asked, about that path, and not
  // as a batch question. When a rename is offered, the proposed name is report, without extension.
  // A renamed output leaves report.html untouched.
  void SingleFileAnswersToAnExistingTarget() {
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, renames);
    QFETCH(QString, written);
    QFETCH(QString, field);
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/report.txt", "New text\n");
    fixture.WriteFile("in/report.html", "old");
    LaunchPlain(fixture);
    for (int answer : answers) {
      fixture.dialogs.target_answers.push_back(static_cast<TargetExistsAnswer>(answer));
    }
    for (const QString& name : renames) {
      fixture.dialogs.rename_answers.push_back(name == "-" ? std::optional<QString>()
                                                           : std::optional<QString>(name));
    }
    fixture.Window().TakeOverSingleFile(source);
    QVERIFY(fixture.RunConversion());

    const QString folder = fixture.dir.path() + "/in/";
    QCOMPARE(fixture.dialogs.asked_targets, QStringList{folder + "report.html"});
    QVERIFY(!fixture.dialogs.last_batch);
    if (!renames.isEmpty()) QCOMPARE(fixture.dialogs.offered_names, QStringList{"report"});
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(), folder + field);
    if (written.isEmpty()) {
      QCOMPARE(ReadAll(folder + "report.html"), QByteArray("old"));
      QVERIFY(!fixture.Action("ViewOutputAction")->isEnabled());
    } else {
      QVERIFY(ReadAll(folder + written).contains("New text"));
      QVERIFY(fixture.Action("ViewOutputAction")->isEnabled());
      if (written != "report.html") QCOMPARE(ReadAll(folder + "report.html"), QByteArray("old"));
    }
    QVERIFY(fixture.dialogs.errors.isEmpty());
  }

  // A first run makes the View action available. Removing the source then makes the second run
  // fail with one error that carries the Vellicor| prefix and the file name. The View action is
  // withdrawn, nothing is opened and the window is left idle.
  void SingleFileReportsAVanishedSourceAndOffersNoOldOutput() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/gone.txt", "text\n");
    LaunchPlain(fixture);
    fixture.app->CurrentSettings().Browse = true;
    fixture.Window().TakeOverSingleFile(source);
    QVERIFY(fixture.RunConversion());
    QVERIFY(fixture.Action("ViewOutputAction")->isEnabled());
    // Cleared so that the check below sees only what the second run opened.
    fixture.opener.opened_files.clear();

    QFile::remove(source);
    QVERIFY(fixture.RunConversion());
    QCOMPARE(fixture.dialogs.errors.size(), 1);
    QVERIFY(fixture.dialogs.errors.front().startsWith("Vellicor|"));
    QVERIFY(fixture.dialogs.errors.front().contains("gone.txt"));
    QVERIFY(!fixture.Action("ViewOutputAction")->isEnabled());
    QVERIFY(fixture.opener.opened_files.isEmpty());
    QVERIFY(!fixture.Window().IsConverting());
  }

  // "Convert again when the source changes": each save (in place, by a file
  // renamed over the source, after a deletion) converts into the same
  // target without the question about it and without opening the browser
  // again; a save while another page is shown waits for the page.
  void SingleFileConvertsAgainWhenTheSourceIsSaved() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "First\n");
    const QString target = fixture.dir.path() + "/in/notes.html";
    LaunchPlain(fixture);
    fixture.app->CurrentSettings().Browse = true;
    fixture.Window().TakeOverSingleFile(source);
    QVERIFY(fixture.RunConversion());
    QCOMPARE(fixture.opener.opened_files.size(), 1);
    auto* check = fixture.Find<QCheckBox>("ConvertOnSaveCheck");
    // The option starts unchecked; its label is compared with & removed, since & only marks the
    // keyboard shortcut.
    QVERIFY(!check->isChecked());
    QCOMPARE(check->text().remove('&'), QString("Convert again when the source changes"));
    // Checking it starts the watch at once, as the notice shows.
    check->click();
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice),
             "Watching " + source + " for changes");

    // Ten seconds for each change to be noticed and converted; the QTRY macros poll until then.
    constexpr int kPatienceMs = 10000;
    // Reads the target anew on each call, so the polling sees each new conversion.
    const auto converted = [&](const char* text) { return ReadAll(target).contains(text); };
    fixture.WriteFile("in/notes.txt", "Saved in place\n");
    QTRY_VERIFY_WITH_TIMEOUT(converted("Saved in place"), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Window().StatusText(StatusPart::kNotice),
                              source + " was saved and converted again", kPatienceMs);
    // The new content is written beside the source, the source removed and the new file renamed
    // onto it, so the watched path disappears and comes back with other content.
    fixture.WriteFile("in/notes.new", "Saved by renaming\n");
    QFile::remove(source);
    QVERIFY(QFile::rename(fixture.dir.path() + "/in/notes.new", source));
    QTRY_VERIFY_WITH_TIMEOUT(converted("Saved by renaming"), kPatienceMs);
    // A source left deleted is reported in the notice; writing it again below converts as before.
    QFile::remove(source);
    QTRY_VERIFY_WITH_TIMEOUT(
        fixture.Window().StatusText(StatusPart::kNotice).contains("is not there as a file"),
        kPatienceMs);
    fixture.WriteFile("in/notes.txt", "Back again\n");
    QTRY_VERIFY_WITH_TIMEOUT(converted("Back again"), kPatienceMs);

    // While Text Block is shown, a save is not converted even after 500 ms; switching back to
    // Single File converts it.
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.WriteFile("in/notes.txt", "Saved elsewhere\n");
    QTest::qWait(500);  // past the settle time
    QVERIFY(!converted("Saved elsewhere"));
    fixture.Window().SelectPage(Page::SingleFile);
    QTRY_VERIFY_WITH_TIMEOUT(converted("Saved elsewhere"), kPatienceMs);

    // Across all these saves no question about the target was asked and no error was shown. The
    // opener was called only for the first run.
    QTRY_VERIFY(!fixture.Window().IsConverting());
    QVERIFY(fixture.dialogs.asked_targets.isEmpty());
    QVERIFY(fixture.dialogs.errors.isEmpty());
    QCOMPARE(fixture.opener.opened_files.size(), 1);
    QVERIFY(fixture.Action("ViewOutputAction")->isEnabled());

    // Switched off: a save is left alone.
    check->click();
    fixture.WriteFile("in/notes.txt", "Not converted\n");
    QTest::qWait(500);
    QVERIFY(!converted("Not converted"));
  }

  // A target that was there before the window wrote it is not replaced
  // unasked: a save asks, as Start Conversion does.
  void SingleFileAsksBeforeReplacingATargetItDidNotWrite() {
    // The Cancel answer is queued after the option is checked. The save raises the question once,
    // and Cancel keeps the content kept. qsizetype{1} matches the type returned by size(), as
    // QCOMPARE needs both sides of one type.
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "First\n");
    fixture.WriteFile("in/notes.html", "kept");
    LaunchPlain(fixture);
    fixture.Window().TakeOverSingleFile(source);
    fixture.Find<QCheckBox>("ConvertOnSaveCheck")->click();
    fixture.dialogs.target_answers.push_back(TargetExistsAnswer::Cancel);
    fixture.WriteFile("in/notes.txt", "Saved\n");
    QTRY_COMPARE_WITH_TIMEOUT(fixture.dialogs.asked_targets.size(), qsizetype{1}, 10000);
    QTRY_VERIFY(!fixture.Window().IsConverting());
    QCOMPARE(ReadAll(fixture.dir.path() + "/in/notes.html"), QByteArray("kept"));
  }

  // The template has no body, which is expected to fail. The test expects one error with text
  // after the Vellicor| prefix, no a.html written, and Template switched off in the settings.
  void SingleFileTemplateErrorIsShownWithTheWindowCaption() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/a.txt", "text\n");
    const QString bad = fixture.WriteFile("program/Templates/bad.html", "<html>no body</html>");
    LaunchPlain(fixture);
    fixture.app->CurrentSettings().Template = true;
    fixture.app->CurrentSettings().TemplateFile = bad.toStdString();
    fixture.Window().TakeOverSingleFile(source);
    QVERIFY(fixture.RunConversion());
    QCOMPARE(fixture.dialogs.errors.size(), 1);
    QVERIFY(fixture.dialogs.errors.front().startsWith("Vellicor|"));
    QVERIFY(fixture.dialogs.errors.front().size() > QString("Vellicor|").size());
    QVERIFY(!QFile::exists(fixture.dir.path() + "/in/a.html"));
    QVERIFY(!fixture.app->CurrentSettings().Template);
  }

  // long.html exists, so the run reaches the question and the callback triggers Stop. Although
  // Overwrite is queued as the answer, the old content stays, nothing is opened and View stays
  // disabled.
  void SingleFileStopWritesNothing() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/long.txt", Paragraphs(200));
    fixture.WriteFile("in/long.html", "old");
    LaunchPlain(fixture);
    fixture.app->CurrentSettings().Browse = true;
    fixture.Window().TakeOverSingleFile(source);
    DuringTheRun(fixture, [&] { fixture.Action("StopConversionAction")->trigger(); });
    QVERIFY(fixture.RunConversion());
    QCOMPARE(ReadAll(fixture.dir.path() + "/in/long.html"), QByteArray("old"));
    QVERIFY(fixture.opener.opened_files.isEmpty());
    QVERIFY(!fixture.Action("ViewOutputAction")->isEnabled());
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    // The stop is told, and the bar does not stay where it stopped.
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString("Conversion stopped."));
    QCOMPARE(fixture.Find<QProgressBar>("StatusProgressBar")->value(), 0);
  }

  // With the opener set to fail, the run still succeeds and no error dialog appears; the failure
  // is told only in the notice, which names the target in quotes.
  void SingleFileSaysWhenNoBrowserCouldShowTheResult() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", "Hello\n");
    LaunchPlain(fixture);
    fixture.app->CurrentSettings().Browse = true;
    fixture.opener.fail = true;
    fixture.Window().TakeOverSingleFile(source);
    QVERIFY(fixture.RunConversion());
    const QString target = fixture.dir.path() + "/in/notes.html";
    const QString cannot_open = "\"" + target +
                                "\" could not be opened: no browser or other program could be "
                                "started. Open the file by hand.";
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), cannot_open);
    QVERIFY(fixture.dialogs.errors.isEmpty());

    // View Output File in Default Browser says the same.
    fixture.Window().ShowNotice(" ");
    fixture.Action("ViewOutputAction")->trigger();
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), cannot_open);
  }

  // Only a.html exists, so the question comes while the first of the two files is converted. The
  // progress window is visible then, with 1/2 in its caption. After the run it is gone and the
  // notice sums up both files.
  void FilesListConvertsInsideTheProgressWindow() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", "Alpha\n");
    const QString b = fixture.WriteFile("in/my notes.txt", "Beta\n");
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList({a, b});

    fixture.WriteFile("in/a.html", "old");
    QString caption;
    bool shown = false;
    DuringTheRun(fixture, [&] {
      ProgressWindow* progress = ShownProgressWindow(fixture);
      // With no progress window the callback records nothing, and the caption check after the run
      // fails on the empty caption.
      if (progress == nullptr) return;
      caption = progress->windowTitle();
      shown = progress->isVisible();
    });
    QVERIFY(fixture.RunConversion());

    QCOMPARE(caption, QString("Converting: (1/2)"));
    QVERIFY(shown);
    QVERIFY(ReadAll(fixture.dir.path() + "/in/a.html").contains("Alpha"));
    // Blanks of the file name become "_" beside the source.
    QVERIFY(ReadAll(fixture.dir.path() + "/in/my_notes.html").contains("Beta"));
    QCOMPARE(ShownProgressWindow(fixture), nullptr);
    QVERIFY(fixture.dialogs.errors.isEmpty());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice),
             QString("2 converted, 0 skipped, 0 failed"));
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(!fixture.Action("StopConversionAction")->isEnabled());
  }

  // Asking about each existing target (a and c) gives two questions; SkipAll and OverwriteAll
  // answer for the rest of the run, so only one is asked. Rename at a writes a2.html, and Skip at
  // c keeps c old. An abandoned rename at c ends the run as Cancel does: b removed, a restored.
  void FilesListAnswersToExistingTargets_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("renames");
    QTest::addColumn<QStringList>("expected");  // content start of a.html, b.html, c.html
    QTest::addColumn<int>("questions");
    using A = TargetExistsAnswer;
    // Turns a list of answers into the int values stored in the row.
    auto list = [](std::initializer_list<A> answers) {
      QList<int> values;
      for (A answer : answers) values.append(static_cast<int>(answer));
      return values;
    };
    // a.html and c.html exist before the run ("old"); b.html does not.
    QTest::newRow("overwrite each") << list({A::Overwrite, A::Overwrite}) << QStringList{}
                                    << QStringList{"new", "new", "new"} << 2;
    QTest::newRow("skip then overwrite")
        << list({A::Skip, A::Overwrite}) << QStringList{} << QStringList{"old", "new", "new"} << 2;
    QTest::newRow("skip all") << list({A::SkipAll}) << QStringList{}
                              << QStringList{"old", "new", "old"} << 1;
    QTest::newRow("overwrite all")
        << list({A::OverwriteAll}) << QStringList{} << QStringList{"new", "new", "new"} << 1;
    QTest::newRow("rename") << list({A::Rename, A::Skip}) << QStringList{"a2"}
                            << QStringList{"old", "new", "old"} << 2;
    // Cancel All at c: b (created) goes, a (overwritten) gets its content back.
    QTest::newRow("cancel all") << list({A::Overwrite, A::Cancel}) << QStringList{}
                                << QStringList{"old", "", "old"} << 2;
    QTest::newRow("rename abandoned") << list({A::Overwrite, A::Rename}) << QStringList{"-"}
                                      << QStringList{"old", "", "old"} << 2;
  }

  // An empty expectation must read <missing>, old must be exactly old plus the name, and new must
  // contain the new source text; the run must ask its questions as batch questions.
  void FilesListAnswersToExistingTargets() {
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, renames);
    QFETCH(QStringList, expected);
    QFETCH(int, questions);
    AppFixture fixture;
    const QString folder = fixture.dir.path() + "/in/";
    const QStringList sources = {fixture.WriteFile("in/a.txt", "new a\n"),
                                 fixture.WriteFile("in/b.txt", "new b\n"),
                                 fixture.WriteFile("in/c.txt", "new c\n")};
    fixture.WriteFile("in/a.html", "old a");
    fixture.WriteFile("in/c.html", "old c");
    LaunchPlain(fixture);
    for (int answer : answers) {
      fixture.dialogs.target_answers.push_back(static_cast<TargetExistsAnswer>(answer));
    }
    for (const QString& name : renames) {
      fixture.dialogs.rename_answers.push_back(name == "-" ? std::optional<QString>()
                                                           : std::optional<QString>(name));
    }
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList(sources);
    QVERIFY(fixture.RunConversion());

    QCOMPARE(fixture.dialogs.asked_targets.size(), questions);
    QVERIFY(fixture.dialogs.last_batch);
    const QStringList names = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      const QByteArray content = ReadAll(folder + names[i] + ".html");
      if (expected[i].isEmpty()) {
        QCOMPARE(content, QByteArray("<missing>"));
      } else if (expected[i] == "old") {
        QCOMPARE(content, "old " + names[i].toUtf8());
      } else {
        QVERIFY2(content.contains("new " + names[i].toUtf8()), qPrintable(names[i]));
      }
    }
    // A completed rename puts the new output of a under the chosen name.
    if (!renames.isEmpty() && renames.front() != "-") {
      QVERIFY(ReadAll(folder + renames.front() + ".html").contains("new a"));
    }
    QVERIFY(fixture.dialogs.errors.isEmpty());
  }

  // a and c are removed after listing, and b still converts. The two missing sources are named
  // together in one error, not one error each.
  void FilesListReportsVanishedSourcesOnceAtTheEnd() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", "Alpha\n");
    const QString b = fixture.WriteFile("in/b.txt", "Beta\n");
    const QString c = fixture.WriteFile("in/c.txt", "Gamma\n");
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList({a, b, c});
    QFile::remove(a);
    QFile::remove(c);
    QVERIFY(fixture.RunConversion());
    QVERIFY(ReadAll(fixture.dir.path() + "/in/b.html").contains("Beta"));
    QCOMPARE(fixture.dialogs.errors.size(), 1);
    const QString error = fixture.dialogs.errors.front();
    QVERIFY(error.startsWith("Vellicor|"));
    QVERIFY(error.contains("a.txt"));
    QVERIFY(error.contains("c.txt"));
    QVERIFY(!error.contains("b.txt"));
    // Shown over the progress window, which stays on top of the others.
    QCOMPARE(fixture.dialogs.last_error_parent, QString("ProgressWindow"));
  }

  // The same stop, reached in three ways during the question about a.html.
  void FilesListStopsOnStopCancelAndEscape_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("stop command") << "stop";
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("escape in the progress window") << "escape";
  }

  void FilesListStopsOnStopCancelAndEscape() {
    QFETCH(QString, how);
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", Paragraphs(50));
    const QString b = fixture.WriteFile("in/b.txt", "Beta\n");
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList({a, b});
    fixture.WriteFile("in/a.html", "old");
    // Stop is triggered on the main window even without a progress window; Cancel and Escape act
    // only on a shown progress window and do nothing without one.
    DuringTheRun(fixture, [&] {
      ProgressWindow* progress = ShownProgressWindow(fixture);
      if (how == "stop") {
        fixture.Action("StopConversionAction")->trigger();
      } else if (how == "cancel" && progress != nullptr) {
        progress->findChild<QPushButton*>("ProgressCancelButton")->click();
      } else if (how == "escape" && progress != nullptr) {
        QTest::keyClick(progress, Qt::Key_Escape);
      }
    });
    QVERIFY(fixture.RunConversion());
    // After the stop, a.html keeps its old content despite the Overwrite answer, and b is never
    // written. Cancel sets ProgressCancelled, while Stop and Escape set StopRequested.
    QCOMPARE(ReadAll(fixture.dir.path() + "/in/a.html"), QByteArray("old"));
    QVERIFY(!QFile::exists(fixture.dir.path() + "/in/b.html"));
    if (how == "cancel") {
      QVERIFY(fixture.app->Run().ProgressCancelled);
    } else {
      QVERIFY(fixture.app->Run().StopRequested);
    }
    QCOMPARE(ShownProgressWindow(fixture), nullptr);
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString("Conversion stopped."));
  }

  // Four outcomes: a and d are converted, b is skipped by the queued Skip since b.html exists, and
  // c fails because it was removed. The one error is the failure of c.
  void FilesListEndsWithWhatBecameOfEveryFile() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", "Alpha\n");
    const QString b = fixture.WriteFile("in/b.txt", "Beta\n");
    const QString c = fixture.WriteFile("in/c.txt", "Gamma\n");
    const QString d = fixture.WriteFile("in/d.txt", "Delta\n");
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList({a, b, c, d});
    fixture.WriteFile("in/b.html", "old");
    fixture.dialogs.target_answers.push_back(TargetExistsAnswer::Skip);
    QFile::remove(c);
    QVERIFY(fixture.RunConversion());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice),
             QString("2 converted, 1 skipped, 1 failed"));
    QCOMPARE(fixture.dialogs.errors.size(), 1);  // the failure, named in its message
  }

  // During the question about a.html, Start is disabled. Both triggering it and calling
  // StartConversion directly leave a single progress window, and the first run then completes and
  // writes a.
  void SecondStartDuringARunIsRefused() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", "Alpha\n");
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList({a});
    fixture.WriteFile("in/a.html", "old");
    bool start_enabled = true;
    int windows_during = 0;
    DuringTheRun(fixture, [&] {
      start_enabled = fixture.Action("StartConversionAction")->isEnabled();
      fixture.Action("StartConversionAction")->trigger();
      fixture.Window().StartConversion();
      windows_during = static_cast<int>(fixture.Window().findChildren<ProgressWindow*>().size());
    });
    QVERIFY(fixture.RunConversion());
    QVERIFY(!start_enabled);
    QCOMPARE(windows_during, 1);
    QVERIFY(ReadAll(fixture.dir.path() + "/in/a.html").contains("Alpha"));
  }

  // Files handed over by a later start while a run goes on wait for its end:
  // the run keeps the names it started from and says what it wrote.
  void FilesHandedOverDuringARunAreTakenOverAfterIt() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", "Alpha\n");
    const QString notes = fixture.WriteFile("in/notes.txt", "Notes\n");
    fixture.WriteFile("in/a.html", "old");
    LaunchPlain(fixture);
    // TakeOverFiles puts a into the Single File page before the run.
    fixture.app->TakeOverFiles({a});
    auto* input = fixture.Find<QLineEdit>("InputFileEdit");
    bool handed_over = false;
    QString input_during;
    // The handover to the running instance must succeed, yet the input still shows a right after
    // events are processed. After the run it shows notes, with notes.html as target, and no output
    // is offered for it.
    DuringTheRun(fixture, [&] {
      handed_over = ForwardToRunningInstance(fixture.InstanceName(), {notes});
      QCoreApplication::processEvents();  // the queued take-over, had it not waited
      input_during = input->text();
    });
    QVERIFY(fixture.RunConversion());
    QVERIFY(handed_over);
    QCOMPARE(input_during, a);
    QVERIFY(ReadAll(fixture.dir.path() + "/in/a.html").contains("Alpha"));
    QCOMPARE(input->text(), notes);
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(),
             fixture.dir.path() + "/in/notes.html");
    QVERIFY(!fixture.Window().SingleOutputReady());
  }

  // Closing during the question keeps the window visible. After the run it is hidden and the
  // settings file exists. a.html keeps its old content and b.html is never written, so the close
  // stopped the run.
  void ClosingDuringARunStopsItAndWritesTheSettings() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("in/a.txt", Paragraphs(50));
    const QString b = fixture.WriteFile("in/b.txt", "Beta\n");
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList({a, b});
    fixture.WriteFile("in/a.html", "old");
    bool visible_after_close_request = false;
    DuringTheRun(fixture, [&] {
      fixture.Window().close();
      visible_after_close_request = fixture.Window().isVisible();
    });
    QVERIFY(fixture.RunConversion());
    // The window waited for the run, then closed and saved the settings.
    QVERIFY(visible_after_close_request);
    QVERIFY(!fixture.Window().isVisible());
    QVERIFY(std::filesystem::exists(fixture.app->SettingsFile()));
    QCOMPARE(ReadAll(fixture.dir.path() + "/in/a.html"), QByteArray("old"));
    QVERIFY(!QFile::exists(fixture.dir.path() + "/in/b.html"));
  }

  // 20000 paragraphs go into the Text Block input. The spy is made before Start so the finished
  // signal cannot be missed, and Stop right after Start must leave the output empty within 60
  // seconds.
  void LargeTextBlockCanBeStopped() {
    AppFixture fixture;
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::TextBlock);
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    input->setPlainText(QString::fromUtf8(Paragraphs(20000)));
    // Stop right after the start: the worker has only just begun.
    QSignalSpy finished(&fixture.Window(), &MainWindow::conversionFinished);
    fixture.Action("StartConversionAction")->trigger();
    fixture.Action("StopConversionAction")->trigger();
    QVERIFY(finished.wait(60000));
    QVERIFY(fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText().isEmpty());
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    // The input is untouched and converts in full when not stopped.
    QVERIFY(fixture.RunConversion());
    // Paragraph 19999 is the last of the 20000, so its presence shows the whole text was
    // converted.
    QVERIFY(fixture.Find<TextEditor>("TextBlockOutputEditor")
                ->toPlainText()
                .contains("Paragraph 19999"));
  }
};

// QTEST_MAIN supplies main; the .moc include is needed because FileJobsTest, a Q_OBJECT class, is
// declared in this file.
QTEST_MAIN(FileJobsTest)
#include "file_jobs_test.moc"

// Conversions on the worker thread: questions asked on the interface thread
// while the worker waits, bars that move while a large text converts, a
// window that answers during a run, and a run started right after a stopped
// one.
#include <QLineEdit>
#include <QProgressBar>
#include <QThread>

#include "ui/dialogs/progress_window.h"
#include "ui/pages/text_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Short paragraphs, bullet lists and rules: the shape that once kept the
// bar at 5 % until the end.
QByteArray StructuredText(int megabytes) {
  QByteArray text;
  for (int i = 0; text.size() < megabytes << 20; ++i) {
    text += "Short paragraph " + QByteArray::number(i) + ".\n\n* one\n* two\n\n-----\n\n";
  }
  return text;
}

void LaunchPlain(AppFixture& fixture) {
  fixture.Launch();
  fixture.app->CurrentSettings().Template = false;
  fixture.app->CurrentSettings().Browse = false;
  fixture.dialogs.errors.clear();
}

bool NeverDecreases(const QList<int>& values) {
  for (qsizetype i = 1; i < values.size(); ++i) {
    if (values[i] < values[i - 1]) return false;
  }
  return true;
}

}  // namespace

class WorkerThreadTest : public QObject {
  Q_OBJECT

 private slots:
  void QuestionIsAskedOnTheInterfaceThreadWhileTheWorkerWaits() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/report.txt", "New text\n");
    const QString target = fixture.WriteFile("in/report.html", "old");
    LaunchPlain(fixture);
    fixture.Window().TakeOverSingleFile(source);
    bool on_interface_thread = false;
    bool running = false;
    QByteArray target_meanwhile;
    fixture.dialogs.during_question = [&] {
      on_interface_thread = QThread::currentThread() == qApp->thread();
      running = fixture.Window().IsConverting();
      // The question is open, so the worker must not have written yet.
      QFile file(target);
      file.open(QIODevice::ReadOnly);
      target_meanwhile = file.readAll();
    };
    fixture.dialogs.target_answers.push_back(TargetExistsAnswer::Overwrite);
    QVERIFY(fixture.RunConversion());

    QVERIFY(on_interface_thread);
    QVERIFY(running);
    QCOMPARE(target_meanwhile, QByteArray("old"));
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("New text"));
    QVERIFY(!fixture.Window().IsConverting());
  }

  void StatusBarMovesSteadilyAndTheWindowAnswersMeanwhile() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", StructuredText(4));
    LaunchPlain(fixture);
    fixture.Window().TakeOverSingleFile(source);
    auto* bar = fixture.Find<QProgressBar>("StatusProgressBar");
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, [&](int value) { values.append(value); });

    // The About command, chosen when the worker's first step past 5 % has
    // reached the bar: the window takes it while the worker converts.
    int about_during_run = -1;
    connect(bar, &QProgressBar::valueChanged, [&](int value) {
      if (about_during_run != -1 || value <= 5 || !fixture.Window().IsConverting()) return;
      fixture.Action("AboutAction")->trigger();
      about_during_run = static_cast<int>(fixture.dialogs.about_credits.size());
    });
    QVERIFY(fixture.RunConversion());

    QVERIFY(QFile::exists(fixture.dir.path() + "/in/notes.html"));
    QCOMPARE(about_during_run, 1);
    // 0 at the start, 5, steps up to 100, then 0 once the file is written.
    QVERIFY(values.size() >= 10);
    QCOMPARE(values.back(), 0);
    values.removeLast();
    QVERIFY(NeverDecreases(values));
    QCOMPARE(values.back(), 100);
  }

  void FileBarMovesWithinALargeFileAndTheTotalBarWithIt() {
    AppFixture fixture;
    const QByteArray text = StructuredText(3);
    const QString a = fixture.WriteFile("in/a.txt", text);
    const QString b = fixture.WriteFile("in/b.txt", text);
    LaunchPlain(fixture);
    fixture.Window().SelectPage(Page::FilesList);
    fixture.Window().AddPathList({a, b});
    QList<int> file_values;
    QList<int> total_values;
    QSignalSpy finished(&fixture.Window(), &MainWindow::conversionFinished);
    fixture.Action("StartConversionAction")->trigger();
    auto* progress = fixture.Window().findChild<ProgressWindow*>("ProgressWindow");
    QVERIFY(progress != nullptr);
    connect(progress->findChild<QProgressBar*>("ProgressFileBar"), &QProgressBar::valueChanged,
            [&](int value) { file_values.append(value); });
    connect(progress->findChild<QProgressBar*>("ProgressTotalBar"), &QProgressBar::valueChanged,
            [&](int value) { total_values.append(value); });
    QVERIFY(finished.wait(120000));

    QVERIFY(QFile::exists(fixture.dir.path() + "/in/b.html"));
    int inside_file = 0;
    for (int value : file_values) inside_file += value > 5 && value < 100;
    QVERIFY2(inside_file >= 10, qPrintable(QString::number(inside_file)));
    QVERIFY(NeverDecreases(total_values));
    QCOMPARE(total_values.back(), 100);
    // The total bar moved while the first file converted, not only at its end.
    QVERIFY(total_values.size() >= 10);
    QVERIFY(total_values.front() < 50);
  }

  void ASecondRunRightAfterAStoppedOneConvertsInFull() {
    AppFixture fixture;
    const QString source = fixture.WriteFile("in/notes.txt", StructuredText(2));
    LaunchPlain(fixture);
    fixture.Window().TakeOverSingleFile(source);
    const QString target = fixture.dir.path() + "/in/notes.html";

    // Escape as the run begins, before its worker starts: the stop command
    // is enabled then.
    QAction* stop = fixture.Action("StopConversionAction");
    const auto press_escape = connect(stop, &QAction::enabledChanged, [&](bool enabled) {
      if (enabled) fixture.Action("EscapeStopAction")->trigger();
    });
    QSignalSpy finished(&fixture.Window(), &MainWindow::conversionFinished);
    fixture.Action("StartConversionAction")->trigger();
    disconnect(press_escape);
    QVERIFY(finished.count() == 1 || finished.wait(60000));
    QVERIFY(!QFile::exists(target));
    QVERIFY(fixture.app->Run().StopRequested);

    QVERIFY(fixture.RunConversion());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray html = written.readAll();
    QVERIFY(html.contains("Short paragraph 0."));
    QVERIFY(html.trimmed().endsWith("</HTML>"));
    QVERIFY(!fixture.app->Run().StopRequested);
  }
};

QTEST_MAIN(WorkerThreadTest)
#include "worker_thread_test.moc"

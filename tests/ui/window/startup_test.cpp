// Start-up with and without command-line files, and shut-down.
#include <QComboBox>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/instance_channel.h"
#include "ui/pages/accepted_sources.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void NoFilesShowsTheStoredTab() {
    AppFixture fixture;
    fixture.Launch();
    QCOMPARE(fixture.Window().CurrentPage(), Page::SingleFile);
    QCOMPARE(fixture.Find<QComboBox>("AutodetectCombo")->currentIndex(), 1);
    QCOMPARE(fixture.Find<QComboBox>("TransformToCombo")->currentIndex(), 0);
    QCOMPARE(fixture.Find<QComboBox>("FlavourCombo")->currentIndex(), 0);
    QCOMPARE(fixture.Window().StatusText(StatusPart::kEncoding), QString("Encoding: None"));
    QVERIFY(!fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(fixture.Action("OpenFileAction")->isEnabled());
  }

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
    QCOMPARE(list->topLevelItem(0)->text(2), QString("1 bytes"));
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString(" "));
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
  }

  void ArgumentsWithOtherExtensionsAreIgnored() {
    const QStringList accepted =
        AcceptedStartupFiles({"a.txt", "b.TXT", "c.Rtf", "d.tx", "e.txt2", "noext", "", "f.rtf"});
    QCOMPARE(accepted, QStringList({"a.txt", "b.TXT", "c.Rtf", "f.rtf"}));
  }

  // A later start while the program runs: its files go to the running
  // window, which takes them over as a start would, and it ends itself.
  void SecondStartHandsItsFilesToTheRunningWindow() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("texts/a.txt", "a");
    const QString b = fixture.WriteFile("texts/b.txt", "b");
    const QString notes = fixture.WriteFile("texts/notes.md", "# Notes\n");
    fixture.Launch();
    const QString settings_file = fixture.program + "tarnwick.ini";

    DesktopApp second({a, b}, fixture.Environment());
    QCOMPARE(second.Start(), StartResult::kHandedOver);
    // The running window takes them over once its socket's handler returns.
    auto* list = fixture.Find<QTreeWidget>("FilesListView");
    QTRY_COMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(fixture.Window().CurrentPage(), Page::FilesList);
    QCOMPARE(list->topLevelItem(1)->text(0), QString("b.txt"));

    DesktopApp third({notes}, fixture.Environment());
    QCOMPARE(third.Start(), StartResult::kHandedOver);
    QTRY_COMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), notes);
    QCOMPARE(fixture.Window().CurrentPage(), Page::SingleFile);
    QCOMPARE(fixture.Find<QLineEdit>("OutputFileEdit")->text(),
             fixture.dir.path() + "/texts/notes.html");
    // Neither later start wrote a settings file of its own.
    QVERIFY(!QFile::exists(settings_file));
  }

  // Once the window has closed, the instance is over: a start at that
  // moment is the one instance (not a hand-over to a window on its way out),
  // and later starts hand their files to it.
  void AClosedWindowNoLongerTakesFiles() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("texts/a.txt", "a");
    const QString b = fixture.WriteFile("texts/b.txt", "b");
    fixture.Launch();
    fixture.Window().close();

    DesktopApp next({a}, fixture.Environment());
    QCOMPARE(next.Start(), StartResult::kRunning);
    auto* input = next.Window().findChild<QLineEdit*>("InputFileEdit");
    QCOMPARE(input->text(), a);
    QCOMPARE(next.Window().StatusText(StatusPart::kNotice), QString(" "));
    QVERIFY(!fixture.Window().isVisible());

    DesktopApp later({b}, fixture.Environment());
    QCOMPARE(later.Start(), StartResult::kHandedOver);
    QTRY_COMPARE(input->text(), b);
  }

  // What a second process sends: a tagged header with the length, then the
  // paths; the running window answers with one byte once it has them.
  // Anything else on the socket is dropped before it is read any further.
  void FakeSecondProcessOnTheSocket() {
    AppFixture fixture;
    fixture.Launch();
    const QString odd = fixture.dir.path() + "/line\nbreak.txt";  // need not exist

    const auto dropped_at_once = [&fixture](const QByteArray& bytes) {
      QLocalSocket stray;
      stray.connectToServer(fixture.InstanceName());
      if (!stray.waitForConnected(5000)) return false;
      QSignalSpy dropped(&stray, &QLocalSocket::disconnected);
      stray.write(bytes);
      return dropped.wait(5000) && stray.readAll().isEmpty();
    };
    QVERIFY(dropped_at_once("GET / HTTP/1.0\r\n\r\n"));
    // The right tag with a length of 4 GB: nothing is allocated for it.
    QByteArray huge = ForwardMessage({});
    huge.replace(4, 4, QByteArray::fromHex("ffffffff"));
    QVERIFY(dropped_at_once(huge));

    QLocalSocket socket;
    socket.connectToServer(fixture.InstanceName());
    QVERIFY(socket.waitForConnected(5000));
    const QByteArray message = ForwardMessage({odd});
    QCOMPARE(message.left(4), QByteArray("VEL2"));
    // In two parts, as a busy socket may deliver it.
    QSignalSpy answered(&socket, &QLocalSocket::readyRead);
    socket.write(message.left(6));
    socket.flush();
    QTest::qWait(0);
    socket.write(message.mid(6));
    QVERIFY(answered.wait(5000));
    QCOMPARE(socket.readAll(), QByteArray("K"));
    QTRY_COMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), odd);
  }

  void NamesThatAreNotTakenAreToldInOneMessage() {
    AppFixture fixture;
    const QString text = fixture.WriteFile("texts/README", "plain words\n");
    const QString picture = fixture.WriteFile(
        "texts/picture.png", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    fixture.Launch();
    fixture.dialogs.errors.clear();
    fixture.app->TakeOverFiles(
        {text, picture, fixture.dir.path() + "/texts/gone", fixture.dir.path()});
    QCOMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), text);
    QCOMPARE(fixture.dialogs.errors.size(), 1);
    const QStringList lines = fixture.dialogs.errors.front().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith("Vellicor|These files were not taken"));
    QVERIFY(lines[1].startsWith(picture + ": not a text file ("));
    QCOMPARE(lines[2], fixture.dir.path() + "/texts/gone: not found");
    QCOMPARE(lines[3], fixture.dir.path() + ": a folder or a special file");
  }

  // A socket file left by a crashed instance: the next start takes it over
  // instead of hanging or refusing later starts.
  void StaleSocketIsTakenOver() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("texts/a.txt", "a");
    fixture.WriteFile("vellicor.socket", "left over");
    fixture.Launch();
    DesktopApp second({a}, fixture.Environment());
    QCOMPARE(second.Start(), StartResult::kHandedOver);
    QTRY_COMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), a);
  }

  // The running instance holds the lock but does not answer: the next start
  // runs on its own, says so, and keeps its hands off the settings file.
  void SilentRunningInstanceLeavesTheSecondStartOnItsOwn() {
    AppFixture fixture;
    const QString a = fixture.WriteFile("texts/a.txt", "a");
    QLockFile held(fixture.dir.path() + "/vellicor.lock");
    QVERIFY(held.tryLock(0));
    QLocalServer silent;
    QVERIFY(silent.listen(fixture.InstanceName()));

    fixture.Launch({a});
    QVERIFY(fixture.Window().isVisible());
    QCOMPARE(fixture.Find<QLineEdit>("InputFileEdit")->text(), a);
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice),
             QString("Another Vellicor window does not answer; the settings of this window will "
                     "not be saved."));
    fixture.Window().close();
    QVERIFY(!QFile::exists(fixture.program + "tarnwick.ini"));
  }

  void NobodyListeningMeansNoHandOver() {
    AppFixture fixture;
    QVERIFY(!ForwardToRunningInstance(fixture.InstanceName(), {"a.txt"}));
  }

  // Files taken by what they hold, not only by ".txt" and ".rtf".
  void SourcesAreTakenByTheirType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // "-" for no file at all
    QTest::addColumn<int>("refusal");         // SourceRefusal
    const auto none = static_cast<int>(SourceRefusal::kNone);
    const auto not_text = static_cast<int>(SourceRefusal::kNotText);
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001");
    const QByteArray binary = QByteArray::fromHex("00ff10fe00017f80c3280000");
    QTest::newRow("txt") << "notes.txt" << QByteArray("words\n") << none;
    QTest::newRow("binary named .txt, taken as always") << "data.TXT" << binary << none;
    QTest::newRow("rtf") << "letter.rtf" << QByteArray("{\\rtf1 Hi}") << none;
    QTest::newRow("markdown") << "notes.md" << QByteArray("# Notes\n\nText\n") << none;
    QTest::newRow("no extension") << "README" << QByteArray("Read me first.\n") << none;
    QTest::newRow("source code") << "main.c" << QByteArray("int main(void) {}\n") << none;
    QTest::newRow("unknown extension, text inside")
        << "notes.zqx" << QByteArray("plain text\n") << none;
    QTest::newRow("unknown extension, binary inside") << "blob.zqx" << binary << not_text;
    QTest::newRow("picture") << "picture.png" << png << not_text;
    QTest::newRow("picture without extension") << "picture" << png << not_text;
    QTest::newRow("missing, text by name") << "later.md" << QByteArray("-") << none;
    QTest::newRow("missing, nothing to tell")
        << "later" << QByteArray("-") << static_cast<int>(SourceRefusal::kNotFound);
  }

  void SourcesAreTakenByTheirType() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (content != "-") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    QCOMPARE(static_cast<int>(JudgeSource(path)), refusal);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"

// The Text Block and Table To HTML jobs: output, clipboard, notice, state.
#include <QClipboard>
#include <QComboBox>
#include <QTimer>

#include "ui/pages/text_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

class TextJobsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and empties the clipboard, so a clipboard comparison can only pass on
  // text that this test's own run copied.
  void init() { QGuiApplication::clipboard()->setText(QString()); }

  void TextBlockConvertsCopiesAndShowsTheNotice() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");
    auto* output = fixture.Find<TextEditor>("TextBlockOutputEditor");
    // Two lines in, so the check below can find both of them in the output.
    input->setPlainText("First line\nSecond line");
    QVERIFY(fixture.RunConversion());

    const QString html = output->toPlainText();
    QVERIFY(html.contains("First line"));
    QVERIFY(html.contains("Second line"));
    // The output must use plain newlines only, with no carriage returns.
    QVERIFY(!html.contains('\r'));
    QVERIFY(!html.contains("<BODY>"));  // a Text Block gets no document frame
    // With the default settings the result goes straight to the clipboard and stays selected in
    // the output editor until the notice timer fires.
    QCOMPARE(QGuiApplication::clipboard()->text(), html);
    QVERIFY(output->textCursor().hasSelection());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString());

    // 400 ms later the highlight goes and the notice shows.
    QTRY_COMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString("Copied to Clipboard"));
    QVERIFY(!output->textCursor().hasSelection());
    QCOMPARE(output->textCursor().position(), 0);

    // Once the run has ended the window is back to its idle state: Start is enabled, Stop is
    // disabled, the cursor is an arrow and no stop request is left over.
    QVERIFY(fixture.Action("StartConversionAction")->isEnabled());
    QVERIFY(!fixture.Action("StopConversionAction")->isEnabled());
    QVERIFY(fixture.Action("CopyAction")->isEnabled());
    QCOMPARE(fixture.Window().cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!fixture.app->Run().StopRequested);
  }

  void WithoutAutoCopyTheResultStaysSelected() {
    AppFixture fixture;
    fixture.Launch();
    // Changed after launch in the live settings, so this run alone skips the copy.
    fixture.app->CurrentSettings().AutoCopyToClipboard = false;
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("Some text");
    QVERIFY(fixture.RunConversion());
    auto* timer = fixture.Window().findChild<QTimer*>("ClipboardNoticeTimer");
    QVERIFY(!timer->isActive());
    // The clipboard still holds the empty text that init set, since nothing was copied.
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QVERIFY(fixture.Find<TextEditor>("TextBlockOutputEditor")->textCursor().hasSelection());
    QCOMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString());
  }

  void TableRowsBecomeATable() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::Table);
    // With separator index 1, "a;b" and "c;d" split into two rows of two cells each, giving 2 TR
    // and 4 TD tags.
    fixture.Find<QComboBox>("SeparatorCombo")->setCurrentIndex(1);
    fixture.Find<TextEditor>("TableInputEditor")->setPlainText("a;b\nc;d");
    QVERIFY(fixture.RunConversion());
    const QString html = fixture.Find<TextEditor>("TableOutputEditor")->toPlainText();
    QVERIFY(html.contains("<TABLE", Qt::CaseInsensitive));
    QCOMPARE(html.count("<TR", Qt::CaseInsensitive), 2);
    QCOMPARE(html.count("<TD", Qt::CaseInsensitive), 4);
    QTRY_COMPARE(fixture.Window().StatusText(StatusPart::kNotice), QString("Copied to Clipboard"));
  }

  void EscapeBeforeARunDoesNotStopIt() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("Some text");
    // An Escape pressed before any run sets the stop flag. The run below must still produce full
    // output, so starting a run does not obey a stop flag that was set before it.
    fixture.Find<QAction>("EscapeStopAction")->trigger();
    QVERIFY(fixture.app->Run().StopRequested);
    QVERIFY(fixture.RunConversion());
    QVERIFY(fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText().contains("Some text"));
  }
};

QTEST_MAIN(TextJobsTest)
#include "text_jobs_test.moc"

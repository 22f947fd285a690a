// The HTML5 flavour on the window, and the live preview of the Text Block
// and Table To HTML pages.
#include <QAtomicInt>
#include <QComboBox>
#include <QMenu>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

#include "jobs/editor_conversion.h"
#include "ui/pages/preview_pane.h"
#include "ui/pages/text_editor.h"
#include "ui/run/preview_converter.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Counts the conversions the preview runs and the threads they run on.
struct ConversionLog {
  QAtomicInt count;
  QAtomicInt on_interface_thread;
};

PreviewConverter::Convert Logged(ConversionLog& log, QThread* interface_thread) {
  return [&log, interface_thread](EditorConversion request) {
    log.count.fetchAndAddOrdered(1);
    if (QThread::currentThread() == interface_thread) log.on_interface_thread.fetchAndAddOrdered(1);
    return RunEditorConversion(std::move(request));
  };
}

// The Text Block page with the preview off, its conversions logged and a
// short pause after typing.
struct LoggedPreview {
  LoggedPreview() {
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    converter = fixture.Window().findChild<PreviewConverter*>("PreviewConverter");
    converter->SetConvertFunction(Logged(log, QThread::currentThread()));
    converter->SetDelay(50);
    input = fixture.Find<TextEditor>("TextBlockInputEditor");
    pane = fixture.Find<PreviewPane>("TextBlockPreview");
  }
  QTimer* PauseTimer() const { return converter->findChild<QTimer*>("PreviewPauseTimer"); }

  AppFixture fixture;
  ConversionLog log;
  PreviewConverter* converter = nullptr;
  TextEditor* input = nullptr;
  PreviewPane* pane = nullptr;
};

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void Html5IsTheThirdFlavourAndDeclaresTheInterfaceLanguage() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    auto* flavours = fixture.Find<QComboBox>("FlavourCombo");
    QCOMPARE(flavours->count(), 3);
    QCOMPARE(flavours->itemText(2), QString("HTML5"));
    flavours->setCurrentIndex(2);
    QVERIFY(fixture.app->CurrentSettings().HTML5);
    QVERIFY(!fixture.app->CurrentSettings().XHTML);

    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("One\n\nTwo\n-----");
    QVERIFY(fixture.RunConversion());
    QCOMPARE(fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText(),
             QString("<p>One</p>\n<p>Two</p>\n<hr>"));

    QCOMPARE(QString::fromStdString(fixture.app->Run().DocumentLanguage), QString("en"));
    fixture.app->CurrentSettings().Language = "Deutsch";
    fixture.app->ReloadLanguage();
    QCOMPARE(QString::fromStdString(fixture.app->Run().DocumentLanguage), QString("de"));

    // Chosen once, HTML5 comes back at the next start.
    fixture.Window().close();
    fixture.app.reset();  // a second instance would close itself
    fixture.Launch();
    QCOMPARE(fixture.Find<QComboBox>("FlavourCombo")->currentIndex(), 2);
    QCOMPARE(QString::fromStdString(fixture.app->Run().Tags.LineBreakElement), QString("<br>"));
  }

  void ThePreviewIsSwitchedFromTheViewMenuAndRemembered() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    auto* pane = fixture.Find<PreviewPane>("TextBlockPreview");
    QAction* toggle = fixture.Action("PreviewAction");
    QVERIFY(toggle->isCheckable());
    QVERIFY(fixture.Find<QMenu>("ViewMenu")->actions().contains(toggle));
    QVERIFY(!toggle->isChecked());
    QVERIFY(!pane->isVisible());

    toggle->trigger();
    QVERIFY(pane->isVisible());
    QVERIFY(fixture.app->CurrentSettings().Preview);
    fixture.Window().SelectPage(Page::Table);
    QVERIFY(fixture.Find<PreviewPane>("TablePreview")->isVisible());

    fixture.Window().close();
    fixture.app.reset();  // a second instance would close itself
    fixture.Launch();
    QVERIFY(fixture.Action("PreviewAction")->isChecked());
    QVERIFY(fixture.Find<PreviewPane>("TablePreview")->isVisible());
    fixture.Action("PreviewAction")->trigger();
    QVERIFY(!fixture.Find<PreviewPane>("TablePreview")->isVisible());
    QVERIFY(!fixture.app->CurrentSettings().Preview);
  }

  void EachConversionIsShown() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SetPreviewOn(true);

    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("First paragraph\n\nSecond");
    QVERIFY(fixture.RunConversion());
    auto* pane = fixture.Find<PreviewPane>("TextBlockPreview");
    const QString output = fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText();
    QTRY_COMPARE(pane->Html(), output);
    QVERIFY(pane->Browser()->toPlainText().contains("First paragraph"));
    QVERIFY(!pane->Browser()->toPlainText().contains("<P>"));  // rendered, not shown as code

    fixture.Window().SelectPage(Page::Table);
    fixture.Find<QComboBox>("SeparatorCombo")->setCurrentIndex(1);
    fixture.Find<TextEditor>("TableInputEditor")->setPlainText("a;b\nc");
    QVERIFY(fixture.RunConversion());
    auto* table_pane = fixture.Find<PreviewPane>("TablePreview");
    QTRY_VERIFY(table_pane->Html().startsWith("<TABLE BORDER=1>"));
    QVERIFY(table_pane->Browser()->toHtml().contains("<table"));
    // Each page keeps its own preview.
    QCOMPARE(pane->Html(), output);
  }

  void TypingWithThePreviewOffConvertsNothing() {
    LoggedPreview preview;
    QTest::keyClicks(preview.input, "Off");
    // Nothing waits for the typing to pause and nothing converts, so no
    // conversion can follow.
    QVERIFY(!preview.PauseTimer()->isActive());
    QVERIFY(!preview.converter->IsBusy());
    QCOMPARE(preview.log.count.loadAcquire(), 0);
  }

  void TypingConvertsOnceTheTypingPausesAndOffTheInterfaceThread() {
    LoggedPreview preview;
    QTest::keyClicks(preview.input, "Off");
    preview.fixture.Window().SetPreviewOn(true);
    QTRY_VERIFY(preview.pane->Html().contains("Off"));
    const int after_switching_on = preview.log.count.loadAcquire();
    QTest::keyClicks(preview.input, " and on again");
    QTRY_VERIFY(preview.pane->Html().contains("Off and on again"));
    QCOMPARE(preview.log.count.loadAcquire(), after_switching_on + 1);  // one for the whole burst
    QCOMPARE(preview.log.on_interface_thread.loadAcquire(), 0);
    // The preview leaves the output editor to Start Conversion.
    QVERIFY(preview.fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText().isEmpty());
  }

  void AChoiceThatChangesTheResultConvertsAgain() {
    LoggedPreview preview;
    QTest::keyClicks(preview.input, "Off");
    preview.fixture.Window().SetPreviewOn(true);
    QTRY_VERIFY(preview.pane->Html().contains("Off"));
    preview.fixture.Find<QComboBox>("TransformToCombo")->setCurrentIndex(2);
    QTRY_VERIFY(preview.pane->Html().startsWith("<UL>"));
    preview.fixture.Find<QComboBox>("FlavourCombo")->setCurrentIndex(2);
    QTRY_VERIFY(preview.pane->Html().startsWith("<ul>"));
  }

  void TheWindowGoesOnWhileAConversionRunsAndAnOutdatedResultIsDropped() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Window().SetPreviewOn(true);
    auto* converter = fixture.Window().findChild<PreviewConverter*>("PreviewConverter");
    // Nothing converts yet: the pause after switching on still runs, and the
    // typing below starts it again, so the first conversion is of "old".
    // (Waiting for a conversion of switching on could leave its result on
    // the way to the spy below.)
    QVERIFY(!converter->IsBusy());
    auto* pause = converter->findChild<QTimer*>("PreviewPauseTimer");
    converter->SetDelay(10);
    QSemaphore release;
    QAtomicInt started;
    converter->SetConvertFunction([&](EditorConversion request) {
      started.fetchAndAddOrdered(1);
      release.acquire();
      return RunEditorConversion(std::move(request));
    });
    QSignalSpy shown(converter, &PreviewConverter::converted);
    auto* input = fixture.Find<TextEditor>("TextBlockInputEditor");

    QTest::keyClicks(input, "old");
    QTRY_COMPARE(started.loadAcquire(), 1);
    // The conversion is held; the window still takes typing, and the pause
    // after it ends while the conversion is still held.
    QTest::keyClicks(input, " new");
    QCOMPARE(input->toPlainText(), QString("old new"));
    QTRY_VERIFY(!pause->isActive());
    QVERIFY(converter->IsBusy());
    release.release(2);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(started.loadAcquire(), 2);
    QVERIFY(shown.first().at(1).toString().contains("old new"));
  }

  void ALongPageIsShownInPart() {
    PreviewPane pane;
    QString html;
    while (html.size() <= PreviewPane::kShownCharacters) html += "<p>line of the page</p>\n";
    html += "<p>the very end</p>\n";
    pane.ShowHtml(html);
    QCOMPARE(pane.Html(), html);
    const QString shown = pane.Browser()->toPlainText();
    QVERIFY(shown.contains("line of the page"));
    QVERIFY(!shown.contains("the very end"));
    QVERIFY(shown.contains("The preview shows the first"));
  }

  // The preview shows what Start Conversion gives: curly quotes, dashes and
  // the ellipsis as characters, and a masked address that reads and links
  // as the address, though the HTML holds only references.
  void ThePreviewShowsSmartPunctuationAndMaskedAddresses() {
    AppFixture fixture;
    fixture.WriteFile("program/tarnwick.ini",
                      "[Parameters for Vellicor]\r\n\r\nSmartPunctuation=1\r\nMaskEmail=1\r\n");
    fixture.Launch();
    fixture.Window().SetPreviewOn(true);
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("\"Hi\" -- mail jo@x.eu...");
    auto* pane = fixture.Find<PreviewPane>("TextBlockPreview");
    QTRY_VERIFY(pane->Html().contains("&#64;"));
    QVERIFY(!pane->Html().contains('@'));
    QCOMPARE(pane->Browser()->toPlainText(),
             QString::fromUtf8("\u201CHi\u201D \u2013 mail jo@x.eu\u2026"));
    QStringList targets;
    for (QTextBlock block = pane->Browser()->document()->begin(); block.isValid();
         block = block.next()) {
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextCharFormat format = fragment.fragment().charFormat();
        if (format.isAnchor()) targets << format.anchorHref();
      }
    }
    targets.removeDuplicates();
    QCOMPARE(targets, QStringList{"mailto:jo@x.eu"});
  }

  void ThePreviewLoadsNothingAndHandsOnlyWebAndMailLinksOn() {
    AppFixture fixture;
    const QString secret = fixture.WriteFile("secret.png", "not an image");
    fixture.Launch();
    auto* browser = fixture.Find<PreviewPane>("TextBlockPreview")->Browser();
    QVERIFY(
        browser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(secret)).isNull());
    emit browser->anchorClicked(QUrl("https://example.org/page"));
    emit browser->anchorClicked(QUrl::fromLocalFile(secret));
    QCOMPARE(fixture.opener.opened_addresses, QStringList{"https://example.org/page"});
    QVERIFY(fixture.opener.opened_files.isEmpty());
  }
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"

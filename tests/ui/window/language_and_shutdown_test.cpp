// Interface language, tips, template check, help and the settings written
// at shut-down.
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>

#include "settings/settings_file.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

class LanguageAndShutdownTest : public QObject {
  Q_OBJECT

 private slots:
  // Setting Language alone does not redraw anything; ReloadLanguage reapplies the texts in place.
  // German must change both the tab and the Start text, while the test expects the shortcut suffix
  // to keep reading "\tCtrl+R". Going back to English must restore the tab text exactly.
  void AShippedTranslationShowsTheWholeWindowInIt() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    auto* tabs = fixture.Find<QTabWidget>("ModeTabs");
    QCOMPARE(tabs->tabText(0), QString("Single File"));
    fixture.app->CurrentSettings().Language = "Deutsch";
    fixture.app->ReloadLanguage();
    const QString german_tab = tabs->tabText(0);
    QVERIFY(german_tab != "Single File");
    QVERIFY(!german_tab.isEmpty());
    QVERIFY(!fixture.Action("StartConversionAction")->text().startsWith("Start Conversion"));
    // The shortcut text stays as it is.
    QVERIFY(fixture.Action("StartConversionAction")->text().endsWith("\tCtrl+R"));
    fixture.app->CurrentSettings().Language = "English (internal)";
    fixture.app->ReloadLanguage();
    QCOMPARE(tabs->tabText(0), QString("Single File"));
  }

  // The tips file has a header line and an empty 000 entry. The first tip shown is 002, with its
  // "&&&" turned into a line break. Next Tip moves on to 003, and the test expects the window back
  // on the single-file page afterwards.
  void TipsShowAndAdvance() {
    AppFixture fixture;
    fixture.WriteFile("program/tips.tps",
                      "Tips\r\n000=\r\n001=One\r\n002=Two&&&lines\r\n003=Three\r\n");
    fixture.Launch();
    auto* tip = fixture.Find<QLabel>("TipText");
    QCOMPARE(tip->text(), QString("Two\nlines"));
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Action("ShowNextTipAction")->trigger();
    QCOMPARE(tip->text(), QString("Three"));
    QCOMPARE(fixture.Window().CurrentPage(), Page::SingleFile);
  }

  // Without a tips file the label names the missing file and Next Tip is switched off.
  void MissingTipsFileDisablesTheCommand() {
    AppFixture fixture;
    fixture.Launch();
    QCOMPARE(fixture.Find<QLabel>("TipText")->text(), QString("File 'Tips.tps' not Found!"));
    QVERIFY(!fixture.Action("ShowNextTipAction")->isEnabled());
  }

  // Exactly one error is reported; it starts with "Vellicor|" and names default.html. The template
  // is then both switched off and cleared from the settings, so it is not looked for again.
  void MissingTemplateIsReportedAndSwitchedOff() {
    AppFixture fixture;
    fixture.Launch();  // the default template file is not in the empty program folder
    QCOMPARE(fixture.dialogs.errors.size(), 1);
    QVERIFY(fixture.dialogs.errors.front().startsWith("Vellicor|"));
    QVERIFY(fixture.dialogs.errors.front().contains("default.html"));
    QVERIFY(!fixture.app->CurrentSettings().Template);
    QVERIFY(fixture.app->CurrentSettings().TemplateFile.empty());
  }

  // Help reports one error while help.html is missing. Once the file is written, the next trigger
  // hands its full path to the opener.
  void MissingHelpFileIsReported() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.Action("HelpTopicsAction")->trigger();
    QCOMPARE(fixture.dialogs.errors,
             QStringList{"Vellicor|File with filename \"help.html\" not found!"});
    fixture.WriteFile("program/help.html", "<p>help</p>");
    fixture.Action("HelpTopicsAction")->trigger();
    QCOMPARE(fixture.opener.opened_files, QStringList{fixture.program + "help.html"});
  }

  void WebSiteOpensOnlyTheAddress() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.Action("WebSiteAction")->trigger();
    QCOMPARE(fixture.opener.opened_addresses.size(), 1);
    QVERIFY(fixture.opener.opened_addresses.front().startsWith("https://"));
  }

  // Closing the window writes the settings file. A second Launch on the same fixture reads it
  // back, so the chosen page and font name survive the restart.
  void ClosingWritesTheSettingsAndTheNextStartReadsThem() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.Window().SelectPage(Page::Table);
    fixture.app->CurrentSettings().FontName = "DejaVu Sans Mono";
    fixture.Window().close();
    const auto file = fixture.app->SettingsFile();
    QVERIFY(std::filesystem::exists(file));

    fixture.Launch();
    QCOMPARE(fixture.Window().CurrentPage(), Page::Table);
    QCOMPARE(QString::fromStdString(fixture.app->CurrentSettings().FontName),
             QString("DejaVu Sans Mono"));
  }
};

QTEST_MAIN(LanguageAndShutdownTest)
#include "language_and_shutdown_test.moc"

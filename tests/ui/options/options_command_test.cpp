// The Options command in the running program: OK and Cancel against the
// settings and the settings file, the language switch, the status bar, the
// page kept for the run, the preview page's lifetime, and the template
// messages in the loaded language.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/options/options_dialog.h"
#include "ui/options/replacement_editor.h"
#include "ui/pages/preview_pane.h"
#include "ui/pages/text_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Looks a control up by object name and type inside the dialog; the result is null when no such
// child exists.
template <typename T>
T* In(QDialog& dialog, const char* name) {
  return dialog.findChild<T*>(name);
}

// A script that works the Options dialog with `work` and then presses OK
// (or Cancel when `ok` is false), as a user would.
std::function<int(QDialog&)> OptionsScript(std::function<void(QDialog&)> work, bool ok = true) {
  // The lambda keeps its own copies of work and ok, so it can run after OptionsScript returns,
  // when the fixture hands it the dialog in place of a modal run. show() gives the click real
  // widgets, and the return value is the result the OK or Cancel handler left on the dialog.
  return [work, ok](QDialog& dialog) {
    dialog.show();
    work(dialog);
    QTest::mouseClick(In<QPushButton>(dialog, ok ? "OptionsOkButton" : "OptionsCancelButton"),
                      Qt::LeftButton);
    return dialog.result();
  };
}

QString StatusEncoding(MainWindow& window) {
  return window.StatusText(StatusPart::kEncoding);
}

}  // namespace

class OptionsCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void OkWritesTheChoicesAndTheNextStartKeepsThem() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.dialogs.modal_scripts.push_back(OptionsScript([](QDialog& dialog) {
      In<QCheckBox>(dialog, "ReplaceSpacesCheck")->click();
      In<QRadioButton>(dialog, "FromFirstRowsRadio")->click();
      In<QRadioButton>(dialog, "PreformattedRadio")->click();
      // Row 28 of EncodingList is the one the checks below expect to be UTF-8.
      In<QComboBox>(dialog, "EncodingList")->setCurrentIndex(28);
      In<QCheckBox>(dialog, "By45Check")->click();
    }));
    fixture.Action("OptionsAction")->trigger();
    Settings& s = fixture.app->CurrentSettings();
    // Each click flips or picks one setting: the check turned ReplaceSpaceInNames off, the two
    // radios set TitleName off and Format to 2, and By45 came on.
    QVERIFY(!s.ReplaceSpaceInNames);
    QVERIFY(!s.TitleName);
    QCOMPARE(s.Format, 2);
    QCOMPARE(s.Encoding, std::string("UTF-8"));
    QVERIFY(s.By45);
    // DeclareCharset is a run value, set by OK alongside the settings, and the status bar shows
    // the new encoding at once.
    QVERIFY(fixture.app->Run().DeclareCharset);
    QCOMPARE(StatusEncoding(fixture.Window()), QString("Encoding: UTF-8"));

    fixture.Window().close();
    // The second Launch starts from the settings file, so the values only survive if they were
    // stored before the window closed.
    fixture.Launch();
    const Settings& again = fixture.app->CurrentSettings();
    QVERIFY(!again.ReplaceSpaceInNames);
    QVERIFY(!again.TitleName);
    QCOMPARE(again.Format, 2);
    QCOMPARE(again.Encoding, std::string("UTF-8"));
    QVERIFY(again.By45);
    // The declaration is not stored; it waits for the next OK.
    QVERIFY(!fixture.app->Run().DeclareCharset);
  }

  void CancelChangesNothingEvenAfterATemplateError() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    // A copy taken before the dialog, to compare against after Cancel.
    const Settings before = fixture.app->CurrentSettings();
    const QString bad = fixture.WriteFile("bad.html", "no placeholder");
    // The fake template chooser answers with a file lacking the placeholder; the one recorded
    // error shows it was rejected before Cancel.
    fixture.dialogs.template_answers.push_back(bad);
    fixture.dialogs.modal_scripts.push_back(OptionsScript(
        [](QDialog& dialog) {
          In<QCheckBox>(dialog, "AutolinkCheck")->click();
          In<QPushButton>(dialog, "ByDefaultButton")->click();
          In<QPushButton>(dialog, "ChooseTemplateButton")->click();
        },
        false));
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(fixture.dialogs.errors.size(), 1);
    const Settings& after = fixture.app->CurrentSettings();
    // Autolink, By Default and the failed template choice touched the dialog only: Template,
    // TemplateFile, Browse and Replacements match the copy.
    QCOMPARE(after.Template, before.Template);
    QCOMPARE(after.TemplateFile, before.TemplateFile);
    QCOMPARE(after.Browse, before.Browse);
    QCOMPARE(after.Replacements, before.Replacements);
  }

  void TheLanguageSwitchesThroughTheDialog() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.dialogs.modal_scripts.push_back(OptionsScript([](QDialog& dialog) {
      auto* list = In<QComboBox>(dialog, "LanguageList");
      // Matched by prefix, so the entry only needs to start with Deutsch.
      list->setCurrentIndex(list->findText("Deutsch", Qt::MatchStartsWith));
    }));
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(fixture.app->CurrentSettings().Language, std::string("Deutsch"));
    // After OK the menu text and the encoding status are already German, without a restart.
    QVERIFY(fixture.Action("OptionsAction")->text().startsWith("Optionen..."));
    QCOMPARE(StatusEncoding(fixture.Window()), QString("Kodierung: Keine"));

    // The next dialog speaks German too, and shows German on its row.
    QString caption;
    int language_row = -1;
    // This script presses no button and returns 0, closing the dialog as rejected after reading
    // its title and language row.
    fixture.dialogs.modal_scripts.push_back([&](QDialog& dialog) {
      caption = dialog.windowTitle();
      language_row = In<QComboBox>(dialog, "LanguageList")->currentIndex();
      return 0;
    });
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(caption, QString("Optionen..."));
    // A row above 0 shows the list opened on the German entry, not on the first row, where the
    // fallback language sits.
    QVERIFY(language_row > 0);
  }

  void ThePageOfTheLastOkComesBackForTheRun() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    int shown = -1;
    // Reads the shown page and returns 0 without clicking, so recording never counts as an OK that
    // could move the kept page.
    auto record = [&](QDialog& dialog) {
      shown = In<QTabWidget>(dialog, "OptionsPages")->currentIndex();
      return 0;
    };
    fixture.dialogs.modal_scripts.push_back(OptionsScript(
        [](QDialog& dialog) { In<QTabWidget>(dialog, "OptionsPages")->setCurrentIndex(2); }));
    fixture.Action("OptionsAction")->trigger();
    fixture.dialogs.modal_scripts.push_back(record);
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(shown, 2);
    // A cancelled dialog does not move it.
    fixture.dialogs.modal_scripts.push_back(OptionsScript(
        [](QDialog& dialog) { In<QTabWidget>(dialog, "OptionsPages")->setCurrentIndex(1); },
        false));
    fixture.Action("OptionsAction")->trigger();
    fixture.dialogs.modal_scripts.push_back(record);
    fixture.Action("OptionsAction")->trigger();
    // Still 2: only OK stores the page.
    QCOMPARE(shown, 2);
  }

  void AnAddedReplacementShowsInTheNextConversion() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    // Captures fixture by reference; the trigger below runs the script before returning, so the
    // reference is still live.
    fixture.dialogs.modal_scripts.push_back(OptionsScript([&](QDialog& dialog) {
      // Pushed to the front so it answers the replacement editor opened by the Add click, ahead of
      // anything queued later.
      fixture.dialogs.modal_scripts.push_front([](QDialog& editor) {
        editor.findChild<QLineEdit*>("SymbolEdit")->setText("~");
        editor.findChild<QLineEdit*>("ReplacementEdit")->setText("  &tilde;  ");
        return int(QDialog::Accepted);
      });
      In<QToolButton>(dialog, "AddReplacementButton")->click();
    }));
    fixture.Action("OptionsAction")->trigger();
    // The editor's input is stored as the character code, 126 for ~, the replacement with its
    // blanks trimmed, and a trailing 1.
    QCOMPARE(fixture.app->CurrentSettings().Replacements.back(), std::string("126,&tilde;,1"));

    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("a~b");
    QVERIFY(fixture.RunConversion());
    // The new entry reaches the converter: a~b comes out as a&tilde;b.
    QVERIFY(fixture.Find<TextEditor>("TextBlockOutputEditor")->toPlainText().contains("a&tilde;b"));
  }

  void SettingsFileWithBadValuesOpensAndStoresOnlyValidOnes() {
    AppFixture fixture;
    fixture.CopyShippedData();
    // Every value here is one the reader must refuse: an unknown language and encoding, a template
    // file that does not exist, and a count of 130 entries.
    QByteArray ini =
        "[Parameters for Vellicor]\r\n\r\nLanguage=Klingon\r\nEncoding=NO-SUCH\r\n"
        "TemplateFile=/vanished/template.html\r\nTemplate=1\r\nReplaceStrNumber=130\r\n";
    // Five malformed entries: no code, no replacement, no trailing field, a code one past the last
    // Unicode code point, and a code that is not a number.
    const char* bad[] = {",x,1", "60,,1", "62,&gt;,", "1114112,big,1", "abc,y,1"};
    int key = 1;
    for (const char* entry : bad)
      ini += "Replace" + QByteArray::number(key++) + "=" + entry + "\r\n";
    while (key <= 130) ini += "Replace" + QByteArray::number(key++) + "=65,A,1\r\n";
    fixture.WriteFile("program/tarnwick.ini", ini);
    fixture.Launch();
    int encoding_row = -1, language_row = -1, rows = -1;
    fixture.dialogs.modal_scripts.push_back(OptionsScript([&](QDialog& dialog) {
      encoding_row = In<QComboBox>(dialog, "EncodingList")->currentIndex();
      language_row = In<QComboBox>(dialog, "LanguageList")->currentIndex();
      rows = In<QTreeWidget>(dialog, "ReplacementList")->topLevelItemCount();
    }));
    fixture.Action("OptionsAction")->trigger();
    // Unknown language and encoding fall back to row 0 of their lists.
    QCOMPARE(encoding_row, 0);
    QCOMPARE(language_row, 0);
    QCOMPARE(rows, 99 - 5);  // the reader takes 99 entries; five of them are malformed
    const Settings& s = fixture.app->CurrentSettings();
    QCOMPARE(s.Replacements.size(), std::size_t(94));
    // The first stored entry is key 6's, the malformed ones dropped rather than kept as blanks.
    QCOMPARE(s.Replacements.front(), std::string("65,A,1"));
    QCOMPARE(s.Language, std::string("English (internal)"));
    QCOMPARE(s.Encoding, std::string("none"));
    // The vanished template file turns Template off even though the file says 1.
    QVERIFY(!s.Template);
  }

  // The More Formatting group: every control named for screen readers, its
  // choices written into the settings on OK and kept in the settings file,
  // its Browse button starting where the program's style sheet is, By
  // Default clearing it, and German texts in the German interface.
  void MoreFormattingGroupChangesTheSettings() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    const QString chosen = fixture.WriteFile("styles/site.css", "body {}");
    fixture.dialogs.style_sheet_answers.push_back(chosen);
    QString title;
    QStringList unnamed;
    fixture.dialogs.modal_scripts.push_back(OptionsScript([&](QDialog& dialog) {
      auto* group = In<QGroupBox>(dialog, "MoreFormattingGroup");
      QVERIFY(group != nullptr);
      title = group->title();
      // Every focusable child of the group must carry a name: its accessible name, or a button's
      // own text when that is empty, with & markers removed and blanks trimmed.
      for (QWidget* control : group->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus) continue;
        const auto* button = qobject_cast<QAbstractButton*>(control);
        QString name = control->accessibleName().isEmpty() && button != nullptr
                           ? button->text()
                           : control->accessibleName();
        if (name.remove('&').trimmed().isEmpty()) unnamed.append(control->objectName());
      }
      for (const char* check :
           {"HeadingsCheck", "ContentsCheck", "MaskEmailCheck", "SmartPunctuationCheck"}) {
        QVERIFY(!In<QCheckBox>(dialog, check)->isChecked());
        In<QCheckBox>(dialog, check)->click();
      }
      // The chooser is fed chosen from style_sheet_answers, and the path edit shows it straight
      // away.
      In<QPushButton>(dialog, "ChooseStyleSheetButton")->click();
      QCOMPARE(In<QLineEdit>(dialog, "StyleSheetPathEdit")->text(), chosen);
    }));
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(title, QString("More Formatting"));
    QCOMPARE(unnamed, QStringList());
    // The chooser opened in the program's Templates folder.
    QCOMPARE(fixture.dialogs.last_start_folder, fixture.program + "Templates");
    const Settings& s = fixture.app->CurrentSettings();
    QVERIFY(s.Headings && s.Contents && s.MaskEmail && s.SmartPunctuation);
    QCOMPARE(s.StyleSheet, chosen.toStdString());

    // Kept over a restart; the next dialog shows them, and By Default
    // clears them.
    fixture.Window().close();
    fixture.Launch();
    QVERIFY(fixture.app->CurrentSettings().Headings);
    bool shown = false;
    fixture.dialogs.modal_scripts.push_back(OptionsScript([&](QDialog& dialog) {
      shown = In<QCheckBox>(dialog, "SmartPunctuationCheck")->isChecked() &&
              In<QLineEdit>(dialog, "StyleSheetPathEdit")->text() == chosen;
      // By Default comes first so the address typed after it is what OK stores.
      In<QPushButton>(dialog, "ByDefaultButton")->click();
      // Typed: an address, blanks around it dropped.
      In<QLineEdit>(dialog, "StyleSheetPathEdit")->setText(" https://example.org/a.css ");
    }));
    fixture.Action("OptionsAction")->trigger();
    QVERIFY(shown);
    const Settings& after = fixture.app->CurrentSettings();
    QVERIFY(!after.Headings && !after.Contents && !after.MaskEmail && !after.SmartPunctuation);
    QCOMPARE(after.StyleSheet, std::string("https://example.org/a.css"));

    // Changed directly, without the dialog; the relaunch shows German only if closing stored the
    // setting.
    fixture.app->CurrentSettings().Language = "Deutsch";
    fixture.Window().close();
    fixture.Launch();
    fixture.dialogs.modal_scripts.push_back(OptionsScript(
        [&](QDialog& dialog) { title = In<QGroupBox>(dialog, "MoreFormattingGroup")->title(); }));
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(title, QString("Weitere Formatierung"));
  }

  // The live preview converts again when the Options change the result.
  void ThePreviewFollowsTheOptions() {
    AppFixture fixture;
    fixture.Launch();
    fixture.Window().SelectPage(Page::TextBlock);
    fixture.Window().SetPreviewOn(true);
    fixture.Find<TextEditor>("TextBlockInputEditor")->setPlainText("See http://example.org/");
    auto* pane = fixture.Find<PreviewPane>("TextBlockPreview");
    // QTRY_VERIFY gives the preview time to convert, since it is not checked as done when
    // setPlainText returns.
    QTRY_VERIFY(pane->Html().contains("<A HREF"));
    fixture.dialogs.modal_scripts.push_back(
        OptionsScript([](QDialog& dialog) { In<QCheckBox>(dialog, "AutolinkCheck")->click(); }));
    fixture.Action("OptionsAction")->trigger();
    QVERIFY(!fixture.app->CurrentSettings().Autolink);
    // Turning Autolink off in Options is enough to refresh the preview; no edit of the input is
    // needed.
    QTRY_VERIFY(!pane->Html().contains("<A HREF"));
  }

  void PreviewPageGoesWithTheProgram() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.dialogs.modal_scripts.push_back(OptionsScript(
        [](QDialog& dialog) { In<QPushButton>(dialog, "PreviewButton")->click(); }, false));
    fixture.Action("OptionsAction")->trigger();
    // The preview button opens one generated page even though the dialog is then cancelled.
    QCOMPARE(fixture.opener.opened_files.size(), 1);
    const QString page = fixture.opener.opened_files.front();
    QVERIFY(QFileInfo(page).isFile());
    const QFileInfo folder(QFileInfo(page).absolutePath());
    // The page's folder grants no group read and no read or write to others.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFileDevice::Permissions());
    // The preview changed no setting and no run value.
    QVERIFY(!fixture.app->Run().DeclareCharset);
    fixture.Window().close();
    // Resetting the app is what must remove both the page and its folder.
    fixture.app.reset();
    QVERIFY(!QFileInfo::exists(page));
    QVERIFY(!QFileInfo::exists(folder.absoluteFilePath()));
  }

  void TemplateMessagesSpeakTheLoadedLanguage() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.WriteFile("program/tarnwick.ini",
                      "[Parameters for Vellicor]\r\n\r\nLanguage=Deutsch\r\n");
    // A template without the placeholder, placed where the ini below points.
    const QString invalid = fixture.WriteFile("program/Templates/invalid.html", "<p>nothing</p>");
    // The start-up check and the chooser give the same German message.
    QByteArray ini =
        "[Parameters for Vellicor]\r\n\r\nLanguage=Deutsch\r\nTemplateFile=" + invalid.toUtf8() +
        "\r\n";
    fixture.WriteFile("program/tarnwick.ini", ini);
    fixture.Launch();
    const QString german = QString::fromUtf8(
        "Vellicor|Das Dateiformat scheint keine gültige Vellicor-Vorlage zu sein!");
    // The start-up check reports the bad template file once; the expected entry carries the
    // program name before | and the German message after it.
    QCOMPARE(fixture.dialogs.errors, QStringList{german});
    fixture.dialogs.template_answers.push_back(invalid);
    fixture.dialogs.modal_scripts.push_back(OptionsScript(
        [](QDialog& dialog) {
          In<QCheckBox>(dialog, "ApplyTemplateCheck")->click();
          In<QPushButton>(dialog, "ChooseTemplateButton")->click();
        },
        false));
    fixture.Action("OptionsAction")->trigger();
    // The chooser adds a second message identical to the start-up one.
    QCOMPARE(fixture.dialogs.errors, (QStringList{german, german}));
  }
};

QTEST_MAIN(OptionsCommandTest)
#include "options_command_test.moc"

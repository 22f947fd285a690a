// What a German or French user sees: our own texts, Qt's own texts, the tips
// and the help page in the interface language, each falling back to English
// where a language lacks them.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "ui/common/qt_translations.h"
#include "ui/dialogs/about_box.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

constexpr char kQtGerman[] = "/qtbase_de.qm";

QString StandardCancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text().remove('&');
}

// A settings file that chooses `language`.
void ChooseLanguage(AppFixture& fixture, const char* language) {
  fixture.WriteFile("program/tarnwick.ini",
                    QByteArray("[Parameters for Vellicor]\r\n\r\nLanguage=") + language + "\r\n");
}

}  // namespace

class InterfaceLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void AGermanStartWordsQtsTextsAndOursInGerman() {
    if (!QFileInfo::exists(QtTranslations::DefaultFolder() + kQtGerman))
      QSKIP("Qt's German translation is not installed (scripts/setup.sh installs it)");
    AppFixture fixture;
    fixture.CopyShippedData();
    ChooseLanguage(fixture, "Deutsch");
    fixture.Launch();
    QCOMPARE(StandardCancelText(), QString("Abbrechen"));
    // Our added texts, and a shortcut in the names German keyboards carry.
    QCOMPARE(fixture.Window().StatusText(StatusPart::kEncoding), QString("Kodierung: Keine"));
    QVERIFY(fixture.Action("StartConversionAction")->text().endsWith("\tStrg+R"));
    QCOMPARE(fixture.Find<QComboBox>("SeparatorCombo")->itemText(0),
             QString("Tabulatorzeichen (chr#9)"));
    AboutBox about(fixture.app->Languages().texts, TranslatorCredit(), fixture.opener);
    QCOMPARE(about.windowTitle(), QString("Über Vellicor"));

    // Back to English: Qt's texts follow the interface language.
    fixture.app->CurrentSettings().Language = "English (internal)";
    fixture.app->ReloadLanguage();
    QCOMPARE(StandardCancelText(), QString("Cancel"));
    QCOMPARE(fixture.Window().StatusText(StatusPart::kEncoding), QString("Encoding: None"));
    QVERIFY(fixture.Action("StartConversionAction")->text().endsWith("\tCtrl+R"));
  }

  // A language Qt has no translation for, and a language file of an older
  // version that lacks the added texts: Qt's texts and the added ones stay
  // English, the file's own texts show, and nothing is reported.
  void MissingTranslationsFallBackToEnglishOneByOne() {
    AppFixture fixture;
    QTemporaryDir no_qt_translations;
    fixture.qt_translations = no_qt_translations.path();
    fixture.WriteFile("program/Languages/Alt.lng",
                      "program=tqv\r\nversion=3.0\r\ncp=1031\r\n028=Einzelne Datei\r\n"
                      "073=Kodierung:\r\n");
    ChooseLanguage(fixture, "Alt");
    fixture.Launch();
    QCOMPARE(StandardCancelText(), QString("Cancel"));
    QCOMPARE(fixture.Find<QTabWidget>("ModeTabs")->tabText(0), QString("Einzelne Datei"));
    QCOMPARE(fixture.Window().StatusText(StatusPart::kEncoding), QString("Kodierung: None"));
  }

  // Each language has its own tips file, English where it has none; a
  // change of language shows the same tip in the new language.
  void TipsComeInTheInterfaceLanguage() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.WriteFile("program/tips.tps", "000=\r\n001=One\r\n002=Two\r\n003=Three\r\n");
    fixture.WriteFile("program/tips.de.tps", "000=\r\n001=Eins\r\n002=Zwei\r\n003=Drei\r\n");
    QFile::remove(fixture.program + "tips.fr.tps");
    ChooseLanguage(fixture, "Deutsch");
    fixture.Launch();
    auto* tip = fixture.Find<QLabel>("TipText");
    QCOMPARE(tip->text(), QString("Zwei"));
    fixture.app->CurrentSettings().Language = "Francais";  // no tips.fr.tps here
    fixture.app->ReloadLanguage();
    QCOMPARE(tip->text(), QString("Two"));
    fixture.Action("ShowNextTipAction")->trigger();
    QCOMPARE(tip->text(), QString("Three"));
    fixture.app->CurrentSettings().Language = "Deutsch";
    fixture.app->ReloadLanguage();
    QCOMPARE(tip->text(), QString("Drei"));
  }

  void TheShippedTipsFilesHoldTheSameTips() {
    for (const char* file : {"/tips.de.tps", "/tips.fr.tps"}) {
      QFile translated(QString(VELLICOR_SHIPPED_DATA_DIR) + file);
      QFile english(QString(VELLICOR_SHIPPED_DATA_DIR) + "/tips.tps");
      QVERIFY(translated.open(QIODevice::ReadOnly));
      QVERIFY(english.open(QIODevice::ReadOnly));
      const auto numbers = [](QFile& tips) {
        QStringList keys;
        for (const QByteArray& line : tips.readAll().split('\n')) {
          if (line.size() > 4 && line[3] == '=') keys.append(QString::fromLatin1(line.left(3)));
        }
        return keys;
      };
      QCOMPARE(numbers(translated), numbers(english));
    }
  }

  void HelpOpensInTheInterfaceLanguage() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.WriteFile("program/help.html", "<p>help</p>");
    fixture.WriteFile("program/help.de.html", "<p>Hilfe</p>");
    ChooseLanguage(fixture, "Deutsch");
    fixture.Launch();
    fixture.Action("HelpTopicsAction")->trigger();
    fixture.app->CurrentSettings().Language = "Francais";  // no help.fr.html here
    fixture.app->ReloadLanguage();
    fixture.Action("HelpTopicsAction")->trigger();
    QCOMPARE(fixture.opener.opened_files,
             QStringList({fixture.program + "help.de.html", fixture.program + "help.html"}));
  }
};

QTEST_MAIN(InterfaceLanguageTest)
#include "interface_language_test.moc"

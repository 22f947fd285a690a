// The target-exists, rename and About dialogs, answered by clicking.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/link_label.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/target_exists_dialog.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row names a button by object name and the answer it must give, in a batch dialog or a
  // single-file one; the answer is stored as an int for the test data.
  void TargetExistsButtonsGiveTheirAnswers_data() {
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    using A = TargetExistsAnswer;
    QTest::newRow("overwrite") << true << "OverwriteButton" << int(A::Overwrite);
    QTest::newRow("skip") << true << "SkipButton" << int(A::Skip);
    QTest::newRow("rename") << true << "RenameButton" << int(A::Rename);
    QTest::newRow("overwrite all") << true << "OverwriteAllButton" << int(A::OverwriteAll);
    QTest::newRow("skip all") << true << "SkipAllButton" << int(A::SkipAll);
    QTest::newRow("cancel all") << true << "CancelAllButton" << int(A::Cancel);
    QTest::newRow("single overwrite") << false << "OverwriteButton" << int(A::Overwrite);
    QTest::newRow("single rename") << false << "RenameButton" << int(A::Rename);
    QTest::newRow("single cancel") << false << "CancelButton" << int(A::Cancel);
  }

  void TargetExistsButtonsGiveTheirAnswers() {
    QFETCH(bool, batch);
    QFETCH(QString, button);
    QFETCH(int, answer);
    InterfaceTexts texts;
    TargetExistsDialog dialog(texts, "/out/a.html", batch);
    dialog.show();
    auto* pressed = dialog.findChild<QPushButton*>(button);
    QVERIFY(pressed != nullptr);
    QVERIFY(pressed->isVisible());
    // A click must close the dialog and leave that button's answer in Answer().
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(int(dialog.Answer()), answer);
    QVERIFY(!dialog.isVisible());
  }

  void TargetExistsShowsThePathTwiceAndOnlyTheSingleFileButtons() {
    InterfaceTexts texts;
    TargetExistsDialog dialog(texts, "/out/a.html", false);
    // The message shows the path both bare and in quotes.
    QCOMPARE(dialog.findChild<QLabel*>("TargetExistsMessage")->text(),
             QString("/out/a.html \"/out/a.html\" already exists. Do you want to overwrite it?"));
    QVERIFY(dialog.findChild<QPushButton*>("SkipAllButton") == nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Target file exists!"));
    // Closing the dialog without pressing a button must count as Cancel.
    dialog.show();
    dialog.close();
    QCOMPARE(int(dialog.Answer()), int(TargetExistsAnswer::Cancel));
  }

  void RenameOffersTheBareNameAndIgnoresEnterInTheField() {
    InterfaceTexts texts;
    RenameTargetDialog dialog(texts, "report");
    dialog.show();
    auto* field = dialog.findChild<QLineEdit*>("RenameNameField");
    QCOMPARE(field->text(), QString("report"));
    // The bare name is given with all of it selected, so typing replaces it; Return in the field
    // must not close the dialog, and only the confirm button accepts it.
    QCOMPARE(field->selectedText(), QString("report"));
    QTest::keyClicks(field, "summary");
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>("RenameConfirmButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.NewName(), QString("summary"));
  }

  void AboutLinksOpenOnlyWebAndMailAddresses() {
    RecordingOpener opener;
    // A credit without an address shows no translator link.
    AboutBox plain(MakeTranslatorCredit("Deutsch", "", ""), opener);
    QVERIFY(plain.findChild<LinkLabel*>("AboutTranslatorLink") == nullptr);

    AboutBox box(MakeTranslatorCredit("Deutsch", "Vellicor team", "translations@vellicor.org"),
                 opener);
    box.show();
    QTest::mouseClick(box.findChild<LinkLabel*>("AboutSupportLink"), Qt::LeftButton);
    QTest::mouseClick(box.findChild<LinkLabel*>("AboutTranslatorLink"), Qt::LeftButton);
    // Mail addresses are opened as "mailto:" with a subject added.
    QCOMPARE(opener.opened_addresses,
             QStringList({"mailto:support@vellicor.org?subject=Vellicor",
                          "mailto:translations@vellicor.org?subject=Vellicor"}));

    // An address that is neither a web nor a mail address gets no link.
    AboutBox unsafe(MakeTranslatorCredit("Deutsch", "", "/usr/bin/xterm"), opener);
    QVERIFY(unsafe.findChild<LinkLabel*>("AboutTranslatorLink") == nullptr);
  }

  void AboutKeyboardCycle_data() {
    QTest::addColumn<bool>("translator");
    QTest::addColumn<QStringList>("keys");     // "tab" or "backtab", from the start with OK focused
    QTest::addColumn<QString>("highlighted");  // the red link afterwards, or "" for OK
    QTest::newRow("tab from OK wraps to the web site")
        << false << QStringList{"tab"} << "AboutWebSiteLink";
    QTest::newRow("second tab") << false << QStringList{"tab", "tab"} << "AboutSupportLink";
    QTest::newRow("third tab back at OK") << false << QStringList{"tab", "tab", "tab"} << "";
    QTest::newRow("translator link in the cycle")
        << true << QStringList{"tab", "tab", "tab"} << "AboutTranslatorLink";
    QTest::newRow("shift+tab from OK: support")
        << false << QStringList{"backtab"} << "AboutSupportLink";
    QTest::newRow("shift+tab from OK: translator")
        << true << QStringList{"backtab"} << "AboutTranslatorLink";
    QTest::newRow("shift+tab from the web site to OK")
        << false << QStringList{"tab", "backtab"} << "";
  }

  // OK starts with the focus; after the keys, exactly the expected link must be highlighted, or
  // none with the focus back on OK.
  void AboutKeyboardCycle() {
    QFETCH(bool, translator);
    QFETCH(QStringList, keys);
    QFETCH(QString, highlighted);
    RecordingOpener opener;
    AboutBox box(MakeTranslatorCredit("Deutsch", translator ? "Ann" : "",
                                      translator ? "ann@example.org" : ""),
                 opener);
    box.show();
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    auto* ok = box.findChild<QPushButton*>("AboutOkButton");
    QCOMPARE(QApplication::focusWidget(), ok);
    for (const QString& key : keys) {
      QWidget* focused = QApplication::focusWidget();
      // Backtab is sent with Shift, as a keyboard produces it.
      if (key == "tab") {
        QTest::keyClick(focused, Qt::Key_Tab);
      } else {
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
      }
    }
    QStringList red;
    for (const LinkLabel* link : box.findChildren<LinkLabel*>()) {
      if (link->IsHot()) red.append(link->objectName());
    }
    QCOMPARE(red, highlighted.isEmpty() ? QStringList() : QStringList{highlighted});
    if (highlighted.isEmpty()) QCOMPARE(QApplication::focusWidget(), ok);
  }

  void AboutEnterFollowsTheHighlightedLinkAndOkCloses() {
    RecordingOpener opener;
    AboutBox box(MakeTranslatorCredit("Deutsch", "", ""), opener);
    box.show();
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // Tab reaches the web site link; Return opens it and leaves the box open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(opener.opened_addresses, QStringList{"https://www.vellicor.org/"});
    QVERIFY(box.isVisible());
    // Without a translator link, two more tabs pass the support link and wrap to OK, where Return
    // accepts and closes the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
  }

  void AboutCommandPassesTheLoadedCredit() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    // The language is changed in the settings and reloaded so that the About command gets the
    // German credit.
    fixture.app->CurrentSettings().Language = "Deutsch";
    fixture.app->ReloadLanguage();
    fixture.Action("AboutAction")->trigger();
    // The fixture's dialogs record each credit passed to the About box; one visible credit is
    // expected.
    QCOMPARE(fixture.dialogs.about_credits.size(), std::size_t{1});
    QVERIFY(fixture.dialogs.about_credits.front().visible);
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

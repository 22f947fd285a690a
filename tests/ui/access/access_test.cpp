// What assistive technology and keyboard users get from every window: a
// name and the right role for each control, focus that shows without colour,
// announcements, and Alt+letter keys.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/access/announcements.h"
#include "ui/access/mnemonics.h"
#include "ui/access/readable_colours.h"
#include "ui/common/link_label.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/editor_font_dialog.h"
#include "ui/dialogs/progress_window.h"
#include "ui/dialogs/qt_user_dialogs.h"
#include "ui/dialogs/target_exists_dialog.h"
#include "ui/options/replacement_editor.h"
#include "window_test_support.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

// Each "&&" is parked as \x01 before the lone marks are removed and then put back as one "&", so
// "Save && &quit" becomes "Save & quit"; removing '&' first would drop both halves of the doubled
// one.
QString WithoutMarks(QString text) {
  return text.replace("&&", "\x01").remove('&').replace('\x01', '&');
}

// What assistive technology calls `widget`. A drop-down list says its value
// as its name on Linux; the label it is labelled by names it.
QString AccessibleName(QWidget* widget) {
  // A widget with no accessible interface gets an empty name, which NamingProblems reports as "no
  // name".
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (iface == nullptr) return QString();
  // A drop-down list's own name is its current value, so its name is taken from the first label
  // related to it instead; with no such label the name is empty.
  if (iface->role() == QAccessible::ComboBox) {
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? QString()
                            : WithoutMarks(labels.front().first->text(QAccessible::Name));
  }
  // Trimmed so that a name of only spaces counts as empty.
  return WithoutMarks(iface->text(QAccessible::Name)).trimmed();
}

// The controls of `window` a user reaches (every control that takes the
// focus, and the progress bars) as shown now.
QList<QWidget*> ShownControls(QWidget* window) {
  QList<QWidget*> controls;
  // findChildren is recursive and also returns widgets inside separate windows parented here, so
  // the window() check keeps only this window's own controls; isVisibleTo skips controls on hidden
  // pages, which is why the callers select each page in turn.
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window || !widget->isVisibleTo(window)) continue;
    // A control that hands its focus on is reached as the one it hands it to.
    if (widget->focusProxy() != nullptr) continue;
    // Progress bars take no focus but are still included, so each must carry a name.
    if (widget->focusPolicy() != Qt::NoFocus || qobject_cast<QProgressBar*>(widget)) {
      controls.append(widget);
    }
  }
  return controls;
}

// The problems of the controls shown now: a control without a name, or two
// controls of one name (other than `shared`, names of a field and a list that
// choose one thing).
QStringList NamingProblems(QWidget* window, const QStringList& shared = {}) {
  // The map keeps the first control seen under each name, so a third control with a duplicate name
  // is also reported against that first one.
  QStringList problems;
  QMap<QString, QString> named;
  for (QWidget* control : ShownControls(window)) {
    // Identifies a control in messages, e.g. "QPushButton BrowseInputButton".
    const QString label = QString(control->metaObject()->className()) + " " + control->objectName();
    const QString name = AccessibleName(control);
    if (name.isEmpty()) {
      problems.append(window->objectName() + ": no name: " + label);
    } else if (named.contains(name) && !shared.contains(name)) {
      problems.append(window->objectName() + ": \"" + name + "\" names " + named[name] + " and " +
                      label);
    } else {
      named[name] = label;
    }
  }
  return problems;
}

// Shows `dialog` as the active window, where the keys go.
void ShowActive(QDialog& dialog) {
  // Keys sent by QTest go to the active window's focus widget, so the dialog must be active first;
  // the wait's result is ignored, so a slow window manager does not end the test here.
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  (void)QTest::qWaitForWindowActive(&dialog);
}

// The text the last announcement of `window` said.
QString Announced(QWidget* window) {
  // A window that never announced anything has no such label and compares as an empty string.
  const auto* notice = window->findChild<QLabel*>("AccessibleNotice");
  return notice != nullptr ? notice->text() : QString();
}

// Every label with a buddy, check box and radio button of `window` shown
// now, by object name, with its text.
QMap<QString, QString> KeyedTexts(QWidget* window) {
  // Only labels with a buddy are collected, because their Alt key moves the focus to that field.
  // The map is ordered by object name, and that order decides which of two clashing texts
  // KeyProblems reports.
  QMap<QString, QString> texts;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(window)) continue;
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy()) {
      texts[label->objectName()] = label->text();
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      texts[widget->objectName()] = static_cast<QAbstractButton*>(widget)->text();
    }
  }
  return texts;
}

// Keys given twice, and texts with a letter but no key.
QStringList KeyProblems(const QMap<QString, QString>& texts, QString taken) {
  QStringList problems;
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    const QChar key = MarkedLetter(it.value());
    // A text without letters, such as "*", can take no key and is not reported.
    const bool has_letter =
        std::any_of(it.value().begin(), it.value().end(), [](QChar c) { return c.isLetter(); });
    if (key.isNull()) {
      if (has_letter) problems.append("no key: " + it.key() + " " + it.value());
    } else if (taken.contains(key)) {
      problems.append(QString("key %1 twice: ").arg(key) + it.key());
    } else {
      taken += key;
    }
  }
  return problems;
}

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private slots:
  // Covers every page of the main window; a listed file is added first so the files list has a
  // row.
  void MainWindowNamesEveryControlOnEveryPage() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    fixture.Window().AddPathList({fixture.WriteFile("documents/a.txt", "a")});
    for (Page page : {Page::SingleFile, Page::FilesList, Page::TextBlock, Page::Table}) {
      fixture.Window().SelectPage(page);
      // The preview is switched on only on the Table page, so its controls are checked there.
      fixture.Window().SetPreviewOn(page == Page::Table);
      {
        // Each page's problems are checked at once, so a failure names the page being shown.
        const QStringList p = NamingProblems(&fixture.Window());
        QVERIFY2(p.isEmpty(), qPrintable(p.join("\n")));
      }
    }
    // The flavour list is labelled by a label on the screen.
    auto* flavour_label = fixture.Find<QLabel>("FlavourLabel");
    QVERIFY(flavour_label->isVisible());
    // The drop-down list's name must be the text of its on-screen label, without the key mark.
    QCOMPARE(AccessibleName(fixture.Find<QComboBox>("FlavourCombo")),
             WithoutMarks(flavour_label->text()));
    QCOMPARE(AccessibleName(fixture.Find<QPushButton>("BrowseInputButton")), QString("Open File"));
    QCOMPARE(AccessibleName(fixture.Find<QTreeWidget>("FilesListView")), QString("Listed Files"));
    QCOMPARE(AccessibleName(fixture.Find<QProgressBar>("StatusProgressBar")),
             QString("Conversion progress"));
  }

  // The scripts are queued in the order the dialogs open: the Options dialog first, then the
  // replacement editor that its Add button opens.
  void OptionsDialogNamesEveryControlOnEveryPage() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    QStringList problems;
    QStringList bullets;
    fixture.dialogs.modal_scripts.push_back([&](QDialog& dialog) {
      auto* pages = dialog.findChild<QTabWidget*>("OptionsPages");
      // Each tab is made current in turn, because NamingProblems only sees controls on the visible
      // page.
      for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        problems += NamingProblems(&dialog);
      }
      for (const char* name : {"By149Check", "By42Check", "By45Check"}) {
        bullets.append(AccessibleName(dialog.findChild<QWidget*>(name)));
      }
      // The replacement editor, opened by Add.
      dialog.findChild<QToolButton*>("AddReplacementButton")->click();
      return 0;
    });
    fixture.dialogs.modal_scripts.push_back([&](QDialog& editor) {
      problems += NamingProblems(&editor);
      return 0;
    });
    fixture.Action("OptionsAction")->trigger();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    // The three bullet check boxes must differ in name by their bullet character, or a screen
    // reader user could not tell them apart.
    QCOMPARE(bullets, (QStringList{QString::fromUtf8("Bullet •"), "Bullet *", "Bullet -"}));
  }

  void DialogsNameEveryControl() {
    InterfaceTexts texts;
    RecordingOpener opener;
    TranslatorCredit credit;
    // A visible credit with a link makes the About box show the translator's link, so that control
    // is checked too.
    credit.visible = true;
    credit.label = "Deutsch Translation by:";
    credit.text = "Jo";
    credit.link = "https://example.org";
    AboutBox about(texts, credit, opener);
    ProgressWindow progress(texts, nullptr);
    TargetExistsDialog single(texts, "/out/a.html", false);
    TargetExistsDialog batch(texts, "/out/a.html", true);
    RenameTargetDialog rename(texts, "a");
    EditorFontDialog font(texts, EditorFontChoice{QFont("Monospace"), Qt::black});
    // The font dialog's size field and the list of sizes under it.
    {
      // The size field and the list of sizes below it both choose the font size, so "Size" may
      // name both.
      const QStringList p = NamingProblems(&font, {"Size"});
      QVERIFY2(p.isEmpty(), qPrintable(p.join("\n")));
    }
    for (QDialog* dialog :
         std::initializer_list<QDialog*>{&about, &progress, &single, &batch, &rename}) {
      {
        const QStringList p = NamingProblems(dialog);
        QVERIFY2(p.isEmpty(), qPrintable(p.join("\n")));
      }
    }
    QCOMPARE(AccessibleName(progress.findChild<QProgressBar*>("ProgressFileBar")),
             QString("Progress of the current file"));

    // The template errors: a message box with one OK.
    QtUserDialogs dialogs(texts);
    QStringList problems;
    // The zero-delay timer runs once ShowError's modal box spins the event loop; it checks the
    // active modal box and closes it with done(0) so ShowError returns. If no box is found,
    // `problems` stays empty.
    QTimer::singleShot(0, [&problems] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      problems = NamingProblems(box);
      box->done(0);
    });
    dialogs.ShowError(nullptr, "Vellicor", "File format does not appear to be valid");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }

  void LinksAreLinksThatCanBePressed() {
    InterfaceTexts texts;
    RecordingOpener opener;
    AboutBox about(texts, TranslatorCredit{}, opener);
    auto* web = about.findChild<LinkLabel*>("AboutWebSiteLink");
    // A link must be announced with the Link role, named by its text, reachable by keyboard and
    // offer "press" as its first action; pressing it must reach the opener exactly once.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(web);
    QCOMPARE(iface->role(), QAccessible::Link);
    QCOMPARE(iface->text(QAccessible::Name), web->text());
    QVERIFY(iface->state().focusable);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opener.opened_addresses.size(), 1);
  }

  void FocusedLinkIsFramedAndReadable() {
    QWidget window;
    window.setObjectName("LinkWindow");
    QPalette light = window.palette();
    // A near-white background, against which the link's colours must stay readable.
    light.setColor(QPalette::Window, QColor(0xFB, 0xFB, 0xFB));
    window.setPalette(light);
    auto* other = new QLineEdit(&window);
    auto* link = new LinkLabel("https://example.org", &window);
    link->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Another control takes the focus first so that the unfocused image shows the link without its
    // focus frame.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    const QColor background = link->palette().color(QPalette::Window);
    const QImage unfocused = link->grab().toImage();
    // 4.5:1 is the minimum contrast for normal text in the accessibility guidelines.
    QVERIFY(ContrastRatio(link->palette().color(QPalette::WindowText), background) >= 4.5);

    link->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(link->hasFocus());
    const QColor hot = link->palette().color(QPalette::WindowText);
    QVERIFY2(ContrastRatio(hot, background) >= 4.5,
             qPrintable(QString::number(ContrastRatio(hot, background))));
    // A frame at the edge, where the text never reaches.
    const QImage focused = link->grab().toImage();
    // The left edge at mid-height lies outside the text, so its pixel shows the frame alone: the
    // hot colour when focused and something else when not. The focus is thus visible by the frame,
    // not only by a change of colour.
    const QPoint edge(0, focused.height() / 2);
    QCOMPARE(focused.pixelColor(edge).rgb(), hot.rgb());
    QVERIFY(unfocused.pixelColor(edge).rgb() != hot.rgb());
  }

  void ColoursAreMadeReadable_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::newRow("red on near white") << QColor(255, 0, 0) << QColor(0xFB, 0xFB, 0xFB);
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white);
    QTest::newRow("grey on white") << QColor(160, 160, 160) << QColor(Qt::white);
    QTest::newRow("blue on black") << QColor(0, 0, 255) << QColor(Qt::black);
  }
  // Whatever colour is wanted, ReadableOn must return one with at least kReadableContrast against
  // the background.
  void ColoursAreMadeReadable() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    const QColor readable = ReadableOn(wanted, background);
    QVERIFY(ContrastRatio(readable, background) >= kReadableContrast);
    // A colour that is readable already stays as it is.
    if (ContrastRatio(wanted, background) >= kReadableContrast) QCOMPARE(readable, wanted);
  }

  void ContrastRatiosAreThoseOfTheFormula() {
    // The ratio is (L1 + 0.05) / (L2 + 0.05) of the relative luminances, so black on white is 1.05
    // / 0.05 = 21, compared as 210 after scaling by ten and rounding to avoid comparing
    // floating-point values exactly.
    QCOMPARE(qRound(ContrastRatio(Qt::black, Qt::white) * 10), 210);
    QCOMPARE(qRound(ContrastRatio(QColor(255, 0, 0), QColor(0xFB, 0xFB, 0xFB)) * 10), 39);
  }

  void HintTextsAreReadable() {
    AppFixture fixture;
    fixture.Launch();
    for (const char* name : {"TextBlockInputEditor", "TableInputEditor", "FilesListView"}) {
      auto* widget = fixture.Find<QAbstractScrollArea>(name);
      const QPalette colours = widget->palette();
      // The hint text uses the palette's placeholder colour on the Base colour of the editor or
      // list.
      QVERIFY2(ContrastRatio(colours.color(QPalette::PlaceholderText),
                             colours.color(QPalette::Base)) >= kReadableContrast,
               name);
    }
  }

  void TheEndOfARunIsAnnounced() {
    AppFixture fixture;
    fixture.Launch();
    const QString source = fixture.WriteFile("documents/a.txt", "Hello");
    fixture.Window().TakeOverSingleFile(source);
    QVERIFY(fixture.RunConversion());
    const QString notice = fixture.Window().StatusText(StatusPart::kNotice);
    QVERIFY(!notice.trimmed().isEmpty());
    // The status bar's notice and the announcement must agree, so a screen reader says what is
    // shown.
    QCOMPARE(Announced(&fixture.Window()), notice);
  }

  void PageSwitchesByKeyAreAnnounced() {
    AppFixture fixture;
    fixture.Launch();
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    // Ctrl+Tab moves from the first page, Single File, to Files List; Ctrl+Shift+Tab goes back.
    // Each switch must be announced by the new page's name.
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Announced(&fixture.Window()), QString("Files List"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Announced(&fixture.Window()), QString("Single File"));

    // The Options dialog's pages too.
    QString options_page;
    fixture.dialogs.modal_scripts.push_back([&](QDialog& dialog) {
      ShowActive(dialog);
      // From the Options dialog's first page, Ctrl+Tab reaches the page named "Formatting".
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
      options_page = Announced(&dialog);
      return 0;
    });
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(options_page, QString("Formatting"));
  }

  void ARowSwitchedByKeyIsAnnounced() {
    AppFixture fixture;
    fixture.Launch();
    QList<int> rows;
    bool checked = true;
    fixture.dialogs.modal_scripts.push_back([&](QDialog& dialog) {
      ShowActive(dialog);
      auto* list = dialog.findChild<QTreeWidget*>("ReplacementList");
      auto* announcer = list->findChild<QObject*>("CheckAnnouncer");
      // The spy is created before the keys are pressed so it records every announcement of a
      // changed check.
      QSignalSpy announced(announcer, SIGNAL(announced(int)));
      // Two page switches reach the page holding the replacement list; the wait lets the focus
      // settle on the list before keys are sent to it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
      (void)QTest::qWaitFor([list] { return list->hasFocus(); });
      QTest::keyClick(list, Qt::Key_Down);  // the second row
      // Space and Return each toggle the check of the second row, so two announcements of row 1
      // are expected and the row ends checked again.
      QTest::keyClick(list, Qt::Key_Space);
      QTest::keyClick(list, Qt::Key_Return);
      for (const QList<QVariant>& signal : announced) rows.append(signal.at(0).toInt());
      QAccessibleInterface* cell =
          QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(1, 0);
      checked = cell->state().checked;
      return 0;
    });
    fixture.Action("OptionsAction")->trigger();
    QCOMPARE(rows, (QList<int>{1, 1}));
    QVERIFY(checked);  // switched off and on again
  }

  void AnnouncingSaysTheTextAndBlankNothing() {
    QWidget window;
    window.show();
    // A blank text announces nothing and creates no notice label.
    Announce(&window, " ");
    QVERIFY(window.findChild<QLabel*>("AccessibleNotice") == nullptr);
    Announce(&window, "Done");
    Announce(&window, "Done again");
    QCOMPARE(Announced(&window), QString("Done again"));
    // Later announcements reuse the one label, which keeps only the last text; its size is zero so
    // it takes no room on screen, yet it stays visible so assistive technology still reads it.
    auto* notice = window.findChild<QLabel*>("AccessibleNotice");
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    QCOMPARE(notice->size(), QSize(0, 0));
    QVERIFY(notice->isVisible());
  }

  void KeysAreGivenToFreeLetters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("marked");
    QTest::newRow("first letter") << "Input Text:"
                                  << ""
                                  << "&Input Text:";
    QTest::newRow("next word") << "Input Text:"
                               << "I"
                               << "Input &Text:";
    QTest::newRow("inside a word") << "Input Text:"
                                   << "IT"
                                   << "I&nput Text:";
    QTest::newRow("umlaut") << QString::fromUtf8("Über") << "" << QString::fromUtf8("&Über");
    QTest::newRow("none free") << "ab"
                               << "AB"
                               << "ab";
    QTest::newRow("no letters") << "*"
                                << ""
                                << "*";
  }
  void KeysAreGivenToFreeLetters() {
    QFETCH(QString, text);
    QFETCH(QString, taken);
    QFETCH(QString, marked);
    QCOMPARE(WithMnemonic(text, taken), marked);
    QCOMPARE(MarkedLetter(marked), MarkedLetter(marked).isNull() ? QChar() : taken.back());
  }

  void MarkedLettersAreFound() {
    // MarkedLetter returns the marked letter in upper case; "&&" is a literal ampersand, not a
    // mark.
    QCOMPARE(MarkedLetter("&File"), QChar('F'));
    QCOMPARE(MarkedLetter("Save && &quit"), QChar('Q'));
    QCOMPARE(MarkedLetter("Tom && Jerry"), QChar());
  }

  void EveryFieldOfTheMainWindowHasItsOwnKey() {
    AppFixture fixture;
    fixture.CopyShippedData();
    fixture.Launch();
    // The menus keep F, E, V and H; each page's fields and the flavour
    // list's label share the rest.
    QStringList problems;
    for (Page page : {Page::SingleFile, Page::FilesList, Page::TextBlock, Page::Table}) {
      fixture.Window().SelectPage(page);
      // The menus' F, E, V and H are reserved on every page, so no field may reuse them.
      problems += KeyProblems(KeyedTexts(&fixture.Window()), "FEVH");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    // Alt and the key of a label go to its field.
    fixture.Window().SelectPage(Page::SingleFile);
    const QChar key = MarkedLetter(fixture.Find<QLabel>("OutputFileLabel")->text());
    // Qt's key codes for letters equal the upper-case character codes, so the marked letter can be
    // sent as a key; Alt with it must move the focus to the label's buddy field.
    QTest::keyClick(&fixture.Window(), Qt::Key(key.unicode()), Qt::AltModifier);
    QTRY_VERIFY(fixture.Find<QLineEdit>("OutputFileEdit")->hasFocus());
  }

  void KeysAreTheSameAtEveryStartAndAfterALanguageChange() {
    QMap<QString, QString> first;
    {
      AppFixture fixture;
      fixture.Launch();
      first = KeyedTexts(&fixture.Window());
    }
    // A second start with its own fixture must assign the same keys, and applying the texts again
    // must not move any of them.
    AppFixture fixture;
    fixture.Launch();
    QCOMPARE(KeyedTexts(&fixture.Window()), first);
    fixture.Window().ApplyTexts(InterfaceTexts());
    QCOMPARE(KeyedTexts(&fixture.Window()), first);
  }

  void GermanFieldsGetKeysOfTheirOwn() {
    AppFixture fixture;
    fixture.CopyShippedData();
    // The settings file selects the German texts, so the menus take German letters and "DBAH"
    // replaces "FEVH" as the reserved set.
    fixture.WriteFile("program/tarnwick.ini",
                      "[Parameters for Vellicor]\r\n\r\nLanguage=Deutsch\r\n");
    fixture.Launch();
    QCOMPARE(fixture.Find<QMenu>("FileMenu")->title(), QString("&Datei"));
    QStringList problems;
    for (Page page : {Page::SingleFile, Page::FilesList, Page::TextBlock, Page::Table}) {
      fixture.Window().SelectPage(page);
      problems += KeyProblems(KeyedTexts(&fixture.Window()), "DBAH");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }

  void TextsThatCarryAKeyKeepIt() {
    AppFixture fixture;
    // A language file whose texts already carry marks; those marks must be used as given rather
    // than moved.
    fixture.WriteFile("program/Languages/Test.lng",
                      "program=tqv\r\nversion=3\r\n029=&Source:\r\n030=Targ&et:\r\n");
    fixture.WriteFile("program/tarnwick.ini", "[Parameters for Vellicor]\r\n\r\nLanguage=Test\r\n");
    fixture.Launch();
    QCOMPARE(fixture.Find<QLabel>("InputFileLabel")->text(), QString("&Source:"));
    // "Targ&et:" keeps its E although the Edit menu has it too.
    QCOMPARE(fixture.Find<QLabel>("OutputFileLabel")->text(), QString("Targ&et:"));
    QMap<QString, QString> texts = KeyedTexts(&fixture.Window());
    // "Targ&et:" clashes with the reserved E on purpose, so only the other texts are checked for
    // clashes.
    texts.remove("OutputFileLabel");
    const QStringList problems = KeyProblems(texts, "FEVH");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }

  void OptionsFieldsHaveTheirOwnKeys() {
    AppFixture fixture;
    fixture.Launch();
    QStringList problems;
    fixture.dialogs.modal_scripts.push_back([&](QDialog& dialog) {
      auto* pages = dialog.findChild<QTabWidget*>("OptionsPages");
      for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // The Help button keeps its H.
        problems += KeyProblems(KeyedTexts(&dialog), "H");
      }
      return 0;
    });
    fixture.Action("OptionsAction")->trigger();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }
};

QTEST_MAIN(AccessTest)
#include "access_test.moc"

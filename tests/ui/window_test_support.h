#pragma once

// Fakes and a fixture for the window tests: a recording opener, scripted
// answers to every modal question, and a desktop program over temporary
// folders.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "platform/desktop_opener.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/window/desktop_app.h"
#include "ui/window/main_window.h"

namespace vellicor::testing {

// Records what it is asked to open; with `fail` set it opens nothing, as on
// a desktop where no browser or opener can be started.
class RecordingOpener : public DesktopOpener {
 public:
  bool OpenFile(const QString& path) override {
    if (fail) return false;
    opened_files.append(path);
    return true;
  }
  bool OpenFileSection(const QString& path, const QString& section) override {
    if (fail) return false;
    opened_files.append(path + "#" + section);
    return true;
  }
  bool OpenAddress(const QUrl& address) override {
    if (fail || !IsWebOrMailAddress(address)) return false;
    opened_addresses.append(address.toString());
    return true;
  }
  QStringList opened_files;
  QStringList opened_addresses;
  bool fail = false;
};

// Answers from queues; an empty queue answers "cancelled".
class ScriptedDialogs : public UserDialogs {
 public:
  QStringList ChooseOpenFiles(QWidget*, const QString& start_folder, bool several) override {
    last_start_folder = start_folder;
    return Pop(open_answers, QStringList());
  }
  QString ChooseFolder(QWidget*, const QString& start_folder) override {
    last_start_folder = start_folder;
    return Pop(folder_answers, QString());
  }
  QString ChooseSaveFile(QWidget*, const QString& start_folder, const QString& name) override {
    last_start_folder = start_folder;
    last_preset_name = name;
    return Pop(save_answers, QString());
  }
  QString ChooseTemplateFile(QWidget*, const QString& start_folder) override {
    last_start_folder = start_folder;
    return Pop(template_answers, QString());
  }
  QString ChooseStyleSheetFile(QWidget*, const QString& start_folder) override {
    last_start_folder = start_folder;
    return Pop(style_sheet_answers, QString());
  }
  // A modal dialog runs the next script, which works the dialog as a user
  // would and returns its result; without a script the dialog is cancelled.
  int RunModal(QDialog& dialog) override {
    auto script = Pop(modal_scripts, std::function<int(QDialog&)>());
    return script ? script(dialog) : 0;
  }
  std::optional<EditorFontChoice> ChooseFont(QWidget*, const EditorFontChoice& current) override {
    font_shown = current;
    return Pop(font_answers, std::optional<EditorFontChoice>());
  }
  void ShowAbout(QWidget*, const TranslatorCredit& credit, DesktopOpener&) override {
    about_credits.push_back(credit);
  }
  void ShowError(QWidget* parent, const QString& caption, const QString& message) override {
    errors.append(caption + "|" + message);
    last_error_parent = parent != nullptr ? parent->objectName() : QString();
  }
  TargetExistsAnswer AskTargetExists(QWidget*, const QString& target, bool batch) override {
    asked_targets.append(target);
    last_batch = batch;
    if (during_question) during_question();
    return Pop(target_answers, TargetExistsAnswer::Cancel);
  }
  std::optional<QString> AskNewTargetName(QWidget*, const QString& bare_name) override {
    offered_names.append(bare_name);
    return Pop(rename_answers, std::optional<QString>());
  }

  std::deque<QStringList> open_answers;
  std::deque<QString> folder_answers;
  std::deque<QString> save_answers;
  std::deque<QString> template_answers;
  std::deque<QString> style_sheet_answers;
  std::deque<std::function<int(QDialog&)>> modal_scripts;
  std::deque<std::optional<EditorFontChoice>> font_answers;
  std::deque<TargetExistsAnswer> target_answers;
  std::deque<std::optional<QString>> rename_answers;
  // Runs while "the target exists" is being asked: the run's worker waits
  // for the answer, so this is a moment inside the run.
  std::function<void()> during_question;
  QStringList errors;
  std::vector<TranslatorCredit> about_credits;
  QStringList asked_targets;
  QStringList offered_names;
  QString last_start_folder;
  QString last_preset_name;
  QString last_error_parent;  // the object name of the window it was shown over
  bool last_batch = false;
  EditorFontChoice font_shown;

 private:
  template <typename T>
  static T Pop(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }
};

// A program directory with the shipped data files, a documents folder and a
// lock file, all in one temporary folder.
class AppFixture {
 public:
  AppFixture() {
    QDir root(dir.path());
    root.mkpath("program");
    root.mkpath("documents");
    program = root.filePath("program") + "/";
    documents = root.filePath("documents") + "/";
  }

  // The shipped languages, tips and template beside the program.
  void CopyShippedData() { CopyFolder(VELLICOR_SHIPPED_DATA_DIR, program); }

  QString WriteFile(const QString& relative, const QByteArray& bytes) {
    const QString path = QDir(dir.path()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

  // The program's surroundings: these folders, the lock and the socket of
  // the running instance in the temporary folder, the fakes.
  DesktopEnvironment Environment() {
    DesktopEnvironment environment;
    environment.defaults.documents_folder = documents.toStdString();
    environment.defaults.program_directory = program.toStdString();
    environment.settings_folder = program.toStdString();
    environment.config_folder = (dir.path() + "/config/").toStdString();
    environment.lock_path = dir.path() + "/vellicor.lock";
    environment.instance_name = InstanceName();
    environment.opener = &opener;
    environment.dialogs = &dialogs;
    environment.num_lock_on = [this] { return num_lock; };
    environment.qt_translations_folder = qt_translations;
    return environment;
  }

  QString InstanceName() const { return dir.path() + "/vellicor.socket"; }

  // Starts the program afresh: an earlier start of this fixture ends first,
  // as a restart would, so the new one is the one instance. (A test of a
  // second start while one runs builds that DesktopApp itself.)
  DesktopApp& Launch(const QStringList& arguments = {}) {
    app.reset();
    app = std::make_unique<DesktopApp>(arguments, Environment());
    if (app->Start() != StartResult::kRunning) {
      qFatal("The test's start handed its files to another instance instead of showing a window");
    }
    // Focus rules need an active window; offscreen, that takes a request.
    QApplication::setActiveWindow(&app->Window());
    // Focus checks that need it fail on their own when activation times out.
    (void)QTest::qWaitForWindowActive(&app->Window());
    return *app;
  }

  MainWindow& Window() { return app->Window(); }

  template <typename T>
  T* Find(const char* name) {
    return Window().findChild<T*>(name);
  }

  QAction* Action(const char* name) { return Find<QAction>(name); }

  // Start Conversion, then wait until the run has ended and the window is
  // idle again; false when it did not end within `timeout_ms`.
  bool RunConversion(int timeout_ms = 60000) {
    QSignalSpy finished(&Window(), &MainWindow::conversionFinished);
    Action("StartConversionAction")->trigger();
    if (!Window().IsConverting()) return true;  // nothing was started
    return finished.wait(timeout_ms);
  }

  static void CopyFolder(const QString& from, const QString& to) {
    QDir source(from);
    QDir().mkpath(to);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      const QString target = QDir(to).filePath(entry.fileName());
      if (entry.isDir()) {
        CopyFolder(entry.absoluteFilePath(), target);
      } else {
        QFile::copy(entry.absoluteFilePath(), target);
      }
    }
  }

  QTemporaryDir dir;
  QString program;
  QString documents;
  RecordingOpener opener;
  ScriptedDialogs dialogs;
  bool num_lock = false;    // the system's Num Lock, as the window reads it
  QString qt_translations;  // Qt's translation files; empty: the system's
  std::unique_ptr<DesktopApp> app;
};

}  // namespace vellicor::testing

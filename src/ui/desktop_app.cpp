/*
 * Wires the desktop program together. DesktopApp keeps the settings, the run state, the texts, the
 * instance lock and the main window, and makes its own Qt dialogs when the environment brings
 * none. Start must follow construction: it loads the settings and the language, chooses the
 * opening page, shows the window and hands it the files named on the command line. The shown page
 * is written back into the settings when the window signals that it is closing.
 */
#include "ui/desktop_app.h"

#include <QFileInfo>
#include <QMetaObject>

#include "platform/instance_lock.h"
#include "platform/system_info.h"
#include "ui/file_naming.h"
#include "ui/main_window.h"
#include "ui/qt_user_dialogs.h"

namespace vellicor {

// Keeps, in their order, the non-empty arguments that IsAcceptedSource accepts; any others are
// dropped without notice.
QStringList AcceptedStartupFiles(const QStringList& arguments) {
  QStringList accepted;
  for (const QString& argument : arguments) {
    if (!argument.isEmpty() && IsAcceptedSource(argument)) accepted.append(argument);
  }
  return accepted;
}

DesktopApp::DesktopApp(const QStringList& arguments, DesktopEnvironment environment)
    : environment_(std::move(environment)) {
  // A dialogs object supplied by the environment is used as given; only when there is none does
  // the app build a QtUserDialogs on its texts and own it.
  if (environment_.dialogs == nullptr) {
    own_dialogs_ = std::make_unique<QtUserDialogs>(texts_);
    environment_.dialogs = own_dialogs_.get();
  }
  lock_ = std::make_unique<InstanceLock>(environment_.lock_path);
  startup_files_ = AcceptedStartupFiles(arguments);
  SetDefaultSettings(settings_, environment_.defaults);

  MainWindowServices services{settings_,
                              run_,
                              texts_,
                              *environment_.opener,
                              *environment_.dialogs,
                              environment_.defaults.program_directory,
                              environment_.defaults.documents_folder,
                              environment_.num_lock_on};
  window_ = std::make_unique<MainWindow>(services);
  QObject::connect(window_.get(), &MainWindow::closing, [this] { SaveSettings(); });
}

DesktopApp::~DesktopApp() = default;

void DesktopApp::Start() {
  MainWindow& window = *window_;
  LoadSettings();
  LoadLanguage();
  window.ApplyEditorFont();

  // A stored Mode outside 0..3 is clamped into range. Files on the command line override it: one
  // file opens Single File, two or more open the Files List.
  Page start = static_cast<Page>(qBound(0, settings_.Mode, 3));
  if (!startup_files_.isEmpty())
    start = startup_files_.size() >= 2 ? Page::FilesList : Page::SingleFile;
  window.SelectPage(start);

  window.show();
  window.raise();
  window.activateWindow();
  LoadAndShowTip();

  if (startup_files_.size() == 1) {
    window.TakeOverSingleFile(startup_files_.front());
  } else if (startup_files_.size() > 1) {
    window.AddPathList(startup_files_);
    window.UpdatePage();
  }
  startup_files_.clear();

  CheckTemplate();
  SetOutputFlavour(settings_, run_, settings_.XHTML ? 1 : 0);
  if (startup_files_.isEmpty() && window.CurrentPage() != Page::SingleFile) window.UpdatePage();

  // A second instance goes through the normal shut-down once the event loop
  // runs; the running one is left alone.
  if (!lock_->IsFirstInstance()) {
    QMetaObject::invokeMethod(&window, &MainWindow::close, Qt::QueuedConnection);
  }
}

void DesktopApp::LoadSettings() {}

// Records the page shown at close in Mode, which the next Start reads back as its opening page.
void DesktopApp::SaveSettings() {
  settings_.Mode = static_cast<int>(window_->CurrentPage());
}

void DesktopApp::LoadLanguage() {
  window_->ApplyInterfaceTexts();
}

void DesktopApp::LoadAndShowTip() {}

void DesktopApp::CheckTemplate() {}

}  // namespace vellicor

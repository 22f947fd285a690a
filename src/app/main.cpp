/*
 * Starts the desktop program. First it keeps freed memory for reuse and sets the Qt application
 * identity. It then gathers this system's default values, the settings and config folders, the
 * locale, the instance lock path, the desktop opener and the Num Lock query into one
 * DesktopEnvironment. That environment and the command-line arguments go to DesktopApp, whose
 * Start runs before the Qt event loop takes over.
 */
#include <QApplication>

#include "platform/desktop_opener.h"
#include "platform/instance_lock.h"
#include "platform/native/memory_tuning.h"
#include "platform/qt_strings.h"
#include "platform/system_info.h"
#include "text/paths.h"
#include "ui/window/desktop_app.h"

namespace {

// The values the default settings take from this system.
vellicor::SystemDefaults CurrentSystemDefaults() {
  vellicor::SystemDefaults defaults;
  defaults.documents_folder = vellicor::DocumentsFolder();
  defaults.program_directory = vellicor::DataDirectory();
  defaults.font_charset = 1;  // no system font character set here; stored, never interpreted
  defaults.separator = vellicor::kPathSeparator;
  return defaults;
}

}  // namespace

int main(int argc, char* argv[]) {
  vellicor::KeepFreedMemoryForReuse();
  QApplication application(argc, argv);
  QApplication::setApplicationName("Vellicor");
  QApplication::setOrganizationName("Vellicor");
  // Ties the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName("org.vellicor.Vellicor");

  // The opener lives on main's stack and is passed by address, so it lasts as long as the app and
  // the event loop.
  vellicor::SystemDesktopOpener opener;
  vellicor::DesktopEnvironment environment;
  environment.defaults = CurrentSystemDefaults();
  environment.settings_folder = vellicor::SettingsFolder();
  environment.config_folder = vellicor::UserConfigFolder();
  environment.locale_name = vellicor::ToStd(vellicor::SystemLocaleName());
  environment.lock_path = vellicor::InstanceLock::DefaultLockPath();
  environment.opener = &opener;
  // The Num Lock query is passed as a function, so it is asked at the time it is needed, not once
  // here.
  environment.num_lock_on = vellicor::NumLockIsOn;

  QStringList arguments = QApplication::arguments();
  // The first argument is the program itself; only the user's arguments are passed on.
  arguments.removeFirst();
  vellicor::DesktopApp app(arguments, environment);
  app.Start();
  return QApplication::exec();
}

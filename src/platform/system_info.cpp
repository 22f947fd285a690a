/*
 * Answers questions about the running system: the locale name, the Num Lock state through XKB when
 * built with it, and the folders for documents, data, settings and user configuration. Each folder
 * comes back as a native path string ending in a separator.
 */
#include "platform/system_info.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>
#include <filesystem>

#include "platform/native/program_layout.h"
#include "platform/qt_strings.h"
#include "text/paths.h"

#ifdef VELLICOR_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace vellicor {
namespace {

std::string WithTrailingSeparator(const QString& folder) {
  QString native = QDir::toNativeSeparators(folder);
  if (!native.endsWith(QDir::separator())) native += QDir::separator();
  return ToStd(native);
}

QString QtPathOf(const std::filesystem::path& path) {
  return ToQt(PathToUtf8(path));
}

}  // namespace

QString SystemLocaleName() {
  return QLocale::system().name();
}

bool NumLockIsOn() {
#ifdef VELLICOR_HAVE_XKB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return false;
  Display* display = x11->display();
  // With only_if_exists set to True, XInternAtom gives None when the server knows no atom of that
  // name, and Num Lock is then reported off.
  const Atom num_lock = XInternAtom(display, "Num Lock", True);
  if (num_lock == None) return false;
  Bool on = False;
  if (!XkbGetNamedIndicator(display, num_lock, nullptr, &on, nullptr, nullptr)) return false;
  return on == True;
#else
  return false;
#endif
}

std::string DocumentsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Many Linux accounts have no Documents folder; a default output folder
  // that does not exist would make every derived target fail to write.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return WithTrailingSeparator(folder);
}

std::string DataDirectory() {
  return WithTrailingSeparator(QtPathOf(CurrentProgramLayout().data_directory));
}

std::string SettingsFolder() {
  return WithTrailingSeparator(QtPathOf(CurrentProgramLayout().settings_directory));
}

std::string UserConfigFolder() {
  return WithTrailingSeparator(QtPathOf(UserConfigDirectory()));
}

}  // namespace vellicor

/*
 * Each method checks its argument first and returns false without asking the system; only a
 * regular local file, or an http, https or mailto address, reaches QDesktopServices::openUrl.
 */
#include "platform/desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace vellicor {

bool IsWebOrMailAddress(const QUrl& address) {
  if (!address.isValid()) return false;
  const QString scheme = address.scheme().toLower();
  // A bare "mailto:" has an empty path, so it is refused.
  if (scheme == "mailto") return !address.path().isEmpty();
  return (scheme == "http" || scheme == "https") && !address.host().isEmpty();
}

bool SystemDesktopOpener::OpenFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool SystemDesktopOpener::OpenFileSection(const QString& path, const QString& section) {
  if (!QFileInfo(path).isFile()) return false;
  QUrl url = QUrl::fromLocalFile(path);
  // The section becomes the URL's fragment, so section "intro" ends the URL in "#intro".
  url.setFragment(section);
  return QDesktopServices::openUrl(url);
}

bool SystemDesktopOpener::OpenAddress(const QUrl& address) {
  if (!IsWebOrMailAddress(address)) return false;
  return QDesktopServices::openUrl(address);
}

}  // namespace vellicor

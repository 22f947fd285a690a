/*
 * Splits paths by the position of the last separator and the last dot, using string slicing only,
 * without touching the file system.
 */
#include "ui/file_naming.h"

#include <QDir>

namespace vellicor {
namespace {

qsizetype LastSeparator(const QString& path) {
  // On Windows '/' and a drive colon count too, whichever comes last; -1 when none, so "C:a.txt"
  // splits into "C:" and "a.txt" and a bare name has an empty folder part.
  qsizetype at = path.lastIndexOf(QDir::separator());
#ifdef Q_OS_WIN
  at = std::max({at, path.lastIndexOf('/'), path.lastIndexOf(':')});
#endif
  return at;
}

}  // namespace

QString FolderPart(const QString& path) {
  return path.left(LastSeparator(path) + 1);
}

QString FileNamePart(const QString& path) {
  return path.mid(LastSeparator(path) + 1);
}

QString ExtensionOf(const QString& path) {
  const qsizetype dot = path.lastIndexOf('.');
  // The dot is searched in the whole path, so "dir.x/file" gives ".x/file", as the header's rule
  // states.
  return dot < 0 ? QString() : path.mid(dot);
}

QString WithoutExtension(const QString& path) {
  // Cuts off exactly the extension's length: "a/b.txt" gives "a/b"; without a dot the whole path
  // stays.
  return path.left(path.size() - ExtensionOf(path).size());
}

QString WithBlanksReplaced(const QString& path) {
  QString name = FileNamePart(path);
  name.replace(' ', '_');
  return FolderPart(path) + name;
}

bool IsAcceptedSource(const QString& path) {
  const QString extension = ExtensionOf(path).toLower();
  return extension == ".txt" || extension == ".rtf";
}

}  // namespace vellicor

/*
 * Sorts candidate sources by lower-cased extension and by what stands on disk; IsUsableSource
 * needs both tests, IsTxtSource separates the two accepted kinds.
 */
#include "ui/accepted_sources.h"

#include <QFileInfo>

#include "platform/system_info.h"
#include "text/paths.h"

namespace vellicor {
namespace {

QString LowerExtension(const QString& path) {
  const std::string utf8 = ToStd(path);
  return ToQt(std::string(Extension(utf8))).toLower();
}

}  // namespace

bool IsAcceptedSource(const QString& path) {
  const QString extension = LowerExtension(path);
  return extension == ".txt" || extension == ".rtf";
}

// QFileInfo follows links: a link to a regular file passes, a dangling one counts as missing.
bool IsRegularOrMissing(const QString& path) {
  const QFileInfo info(path);
  return !info.exists() || info.isFile();
}

bool IsUsableSource(const QString& path) {
  return IsAcceptedSource(path) && IsRegularOrMissing(path);
}

bool IsTxtSource(const QString& path) {
  return LowerExtension(path) == ".txt";
}

}  // namespace vellicor

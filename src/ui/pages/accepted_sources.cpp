/*
 * Checks paths before they become sources: the name test comes from the source-kind rules, the
 * file-kind test from QFileInfo.
 */
#include "ui/pages/accepted_sources.h"

#include <QFileInfo>

#include "files/source_kind.h"
#include "platform/qt_strings.h"

namespace vellicor {

bool IsRegularOrMissing(const QString& path) {
  const QFileInfo info(path);
  return !info.exists() || info.isFile();
}

bool IsUsableSource(const QString& path) {
  return IsAcceptedSourceName(ToStd(path)) && IsRegularOrMissing(path);
}

}  // namespace vellicor

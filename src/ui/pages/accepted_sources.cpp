#include "ui/pages/accepted_sources.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "files/source_kind.h"
#include "platform/qt_strings.h"
#include "ui/common/qt_texts.h"

namespace vellicor {
namespace {

bool IsTextType(const QMimeType& type) {
  // RTF is registered as a kind of plain text on most systems, but not on
  // all; its two names are taken either way.
  for (const char* rtf : {"application/rtf", "text/rtf"}) {
    if (type.inherits(rtf)) return true;
  }
  return type.inherits("text/plain");
}

QMimeType TypeOf(const QString& path) {
  static const QMimeDatabase types;
  return types.mimeTypeForFile(path, QMimeDatabase::MatchDefault);
}

}  // namespace

bool IsRegularOrMissing(const QString& path) {
  const QFileInfo info(path);
  return !info.exists() || info.isFile();
}

SourceRefusal JudgeSource(const QString& path) {
  if (!IsRegularOrMissing(path)) return SourceRefusal::kNotAFile;
  if (IsAcceptedSourceName(ToStd(path))) return SourceRefusal::kNone;
  if (IsTextType(TypeOf(path))) return SourceRefusal::kNone;
  return QFileInfo::exists(path) ? SourceRefusal::kNotText : SourceRefusal::kNotFound;
}

bool IsUsableSource(const QString& path) {
  return JudgeSource(path) == SourceRefusal::kNone;
}

SortedSources SortSources(const QStringList& paths, const InterfaceTexts& texts) {
  SortedSources sorted;
  for (const QString& path : paths) {
    if (path.isEmpty()) continue;
    switch (JudgeSource(path)) {
      case SourceRefusal::kNone:
        sorted.taken.append(path);
        break;
      case SourceRefusal::kNotAFile:
        sorted.refused.append(FormatQtMessage(Tr(texts, Text::kSourceNotAFile), path));
        break;
      case SourceRefusal::kNotFound:
        sorted.refused.append(FormatQtMessage(Tr(texts, Text::kSourceNotFound), path));
        break;
      case SourceRefusal::kNotText:
        sorted.refused.append(
            FillQtMessage(Tr(texts, Text::kSourceNotText), {path, TypeOf(path).comment()}));
        break;
    }
  }
  return sorted;
}

QString NotTakenMessage(const QStringList& refused, const InterfaceTexts& texts, int shown) {
  QStringList lines{Tr(texts, Text::kSourcesNotTaken)};
  lines += refused.mid(0, shown);
  if (refused.size() > shown) {
    lines.append(
        FormatQtMessage(Tr(texts, Text::kMoreNotTaken), QString::number(refused.size() - shown)));
  }
  return lines.join('\n');
}

}  // namespace vellicor

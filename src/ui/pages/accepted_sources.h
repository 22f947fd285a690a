#pragma once

#include <QString>
#include <QStringList>

#include "i18n/interface_texts.h"

namespace vellicor {

// True when `path` may be taken as a source at all: nothing is there yet
// (it is reported when the conversion finds it missing) or a regular file.
// Folders, pipes, devices and sockets are refused, since reading a pipe
// would wait for a writer that never comes.
bool IsRegularOrMissing(const QString& path);

// Why a file given as a source is not taken.
enum class SourceRefusal {
  kNone,      // taken
  kNotAFile,  // a folder, pipe, device or socket
  kNotFound,  // nothing there, and its name says no text either
  kNotText,   // its type is neither plain text nor RTF
};

// Judges a file given on the command line, dropped or chosen. Taken are
// ".txt" and ".rtf" names in any letter case (whatever their content, as
// always), and any other file whose type, told by the desktop's type
// database from its content and name, is plain text or a kind of it
// (Markdown, source code, a README without extension) or RTF. A missing
// file is judged by its name alone.
SourceRefusal JudgeSource(const QString& path);

// JudgeSource(path) == SourceRefusal::kNone.
bool IsUsableSource(const QString& path);

// Paths given as sources, sorted into those taken (in their order) and one
// line for each of the others, naming the file and why it was not taken.
struct SortedSources {
  QStringList taken;
  QStringList refused;
};
SortedSources SortSources(const QStringList& paths, const InterfaceTexts& texts);

// The message for the refused lines: text 205, then the lines, at most
// `shown` of them, followed by text 209 with the number left out.
QString NotTakenMessage(const QStringList& refused, const InterfaceTexts& texts, int shown = 20);

}  // namespace vellicor

#pragma once

#include <QString>

namespace vellicor {

// The path rules of the file choice, on Qt strings: the folder part runs up
// to and including the last separator, the extension from the last "." of
// the whole path (dot included; empty without a dot).
QString FolderPart(const QString& path);
QString FileNamePart(const QString& path);
QString ExtensionOf(const QString& path);
QString WithoutExtension(const QString& path);

// The path with every blank of its file-name part replaced by "_"; the
// folder part keeps its blanks.
QString WithBlanksReplaced(const QString& path);

// True for the sources the program takes from the command line and drops:
// an extension of ".txt" or ".rtf" in any letter case.
bool IsAcceptedSource(const QString& path);

}  // namespace vellicor

#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace vellicor {

// The rows of the Options dialog's encoding list, row 0 ("None") meaning no
// character set. Fixed texts, never translated.
const QStringList& EncodingRows();

// The charset name of an encoding row: the text between its first "[" and
// the following "]" ("iso-8859-1" for "Western European (ISO) - [iso-8859-1]").
QString CharsetOfEncodingRow(const QString& row);

// The row shown for Settings.Encoding: the first row whose text contains it,
// letter case counting; 0 when none does.
int EncodingRowOf(const std::string& encoding);

// The language a row of the language list names: its text up to the first
// "-", without surrounding blanks.
std::string LanguageOfRow(const QString& row);

// The caption of the smart-formatting check box and the label below it. A
// text longer than 36 characters breaks after the last blank within its
// first 35 characters (after the 35th character when there is no blank);
// a shorter one goes to the check box whole.
struct SplitCaption {
  QString first;
  QString second;
};
SplitCaption SplitSmartCaption(const QString& text);

// The text with leading and trailing blanks and control characters removed.
QString TrimmedOfBlanksAndControls(const QString& text);

// One replacement entry as the list shows it.
struct ReplacementRow {
  QString symbol;  // one character
  QString replacement;
  bool active = true;
};

// Splits an entry "code,replacement,mark" at its first and second comma. An
// entry with an empty part, or whose code is not a decimal number naming a
// character (1 to U+10FFFF, not a surrogate), yields nothing and is not shown.
std::optional<ReplacementRow> ParseReplacementEntry(const std::string& entry);

// The entry a row is stored as: the symbol's code (its Windows-1252 code
// when the code page has it), the replacement without surrounding blanks
// and control characters, and "1" or "0". Nothing when the symbol is not one
// character or the trimmed replacement is empty.
std::optional<std::string> MakeReplacementEntry(const ReplacementRow& row);

// The most rows the replacement list keeps.
inline constexpr int kMaxReplacementRows = 99;

// The Windows-1252 bullet (code 149) shown as the caption of its check box.
QString BulletCaption();

}  // namespace vellicor

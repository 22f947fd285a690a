/*
 * Converts between the texts the Options dialog shows and the values it stores: encoding rows to
 * charset names and back, language rows to language names, stored replacement entries
 * "code,replacement,mark" to list rows and back, and the smart-formatting caption into two lines.
 * The functions keep no state apart from the fixed encoding list, which is built on its first use.
 * Rows made by ParseReplacementEntry are the ones the replacement list shows, and
 * MakeReplacementEntry turns them back into entries when the list is read.
 */
#include "ui/options/options_values.h"

#include <QChar>

#include "platform/qt_strings.h"
#include "text/code_page.h"

namespace vellicor {
namespace {

bool IsBlankOrControl(QChar c) {
  // Code units 0 to 32 cover the ASCII controls and the space; the category test adds the other
  // control characters, such as 127.
  return c.unicode() <= 32 || c.category() == QChar::Other_Control;
}

// A decimal number of at most seven digits that names a character.
std::optional<std::uint32_t> CodeOfField(const std::string& field) {
  // Seven digits keep the value below 10,000,000, so code * 10 cannot overflow 32 bits; whether
  // the number names a character is left to CharacterOfCode.
  if (field.empty() || field.size() > 7) return std::nullopt;
  std::uint32_t code = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + static_cast<std::uint32_t>(c - '0');
  }
  // An empty result from CharacterOfCode marks a code that names no character.
  if (CharacterOfCode(code).empty()) return std::nullopt;
  return code;
}

}  // namespace

const QStringList& EncodingRows() {
  static const QStringList rows = {
      "None",
      "Arabic (ISO) - [iso-8859-6]",
      "Arabic (Windows) - [windows-1256]",
      "Baltic (ISO) - [iso-8859-4]",
      "Baltic (Windows) - [windows-1257]",
      "Central European (ISO) - [iso-8859-2]",
      "Central European (Windows) - [windows-1250]",
      "Chinese Simplified (GB2312) - [gb2312]",
      "Chinese Traditional (Big5) - [big5]",
      "Chinese Traditional (EUC-TW) - [euc-tw]",
      "Cyrillic (ISO) - [iso-8859-5]",
      "Cyrillic (koi8-r) - [KOI8-R]",
      "Cyrillic (koi8-u) - [KOI8-U]",
      "Cyrillic (Windows) - [windows-1251]",
      "Greek (ISO) - [iso-8859-7]",
      "Greek (Windows) - [windows-1253]",
      "Hebrew (Windows) - [windows-1255]",
      "Japanese (EUC-JP) - [euc-jp]",
      "Japanese (Shift_JIS) - [shift_jis]",
      "Korean (EUC-KR) - [euc-kr]",
      "Thai (Windows) - [windows-874]",
      "Turkish (ISO) - [iso-8859-9]",
      "Turkish (Windows) - [windows-1254]",
      "Vietnamese (Windows) - [windows-1258]",
      "Western European (ISO) - [iso-8859-1]",
      "Western European (Windows) - [windows-1252]",
      "Unicode - [unicode]",
      "Unicode - [UTF-7]",
      "Unicode - [UTF-8]",
      "User Defined - [x-user-defined]",
  };
  return rows;
}

QString CharsetOfEncodingRow(const QString& row) {
  const qsizetype open = row.indexOf('[');
  if (open < 0) return {};
  const qsizetype close = row.indexOf(']', open + 1);
  // A row with "[" but no closing "]" yields everything after the "[".
  if (close < 0) return row.mid(open + 1);
  return row.mid(open + 1, close - open - 1);
}

int EncodingRowOf(const std::string& encoding) {
  const QString wanted = ToQt(encoding);
  const QStringList& rows = EncodingRows();
  for (int i = 0; i < rows.size(); ++i) {
    // The first row that contains the text wins, so the value need not be a whole row:
    // "windows-1252" finds row 25, "Western European (Windows) - [windows-1252]".
    if (rows[i].contains(wanted, Qt::CaseSensitive)) return i;
  }
  return 0;
}

std::string LanguageOfRow(const QString& row) {
  const qsizetype hyphen = row.indexOf('-');
  // A row without "-" gives the whole row, trimmed.
  return (hyphen < 0 ? row : row.left(hyphen)).trimmed().toStdString();
}

SplitCaption SplitSmartCaption(const QString& text) {
  constexpr qsizetype kWholeUpTo = 36;
  constexpr qsizetype kFirstPiece = 35;
  if (text.size() <= kWholeUpTo) return {text, QString()};
  const qsizetype blank = text.left(kFirstPiece).lastIndexOf(' ');
  // Without a blank to break at, the line breaks after the 35th character.
  const qsizetype cut = blank < 0 ? kFirstPiece : blank + 1;
  return {text.left(cut), text.mid(cut)};
}

QString TrimmedOfBlanksAndControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

std::optional<ReplacementRow> ParseReplacementEntry(const std::string& entry) {
  const std::size_t first = entry.find(',');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = entry.find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::string code = entry.substr(0, first);
  const std::string replacement = entry.substr(first + 1, second - first - 1);
  const std::string mark = entry.substr(second + 1);
  // An empty code is left to CodeOfField. Only the first character of the mark is read, so any
  // mark not starting with '0', such as "2", means active.
  if (replacement.empty() || mark.empty()) return std::nullopt;
  const std::optional<std::uint32_t> number = CodeOfField(code);
  if (!number) return std::nullopt;
  return ReplacementRow{ToQt(CharacterOfCode(*number)), ToQt(replacement), mark[0] != '0'};
}

std::optional<std::string> MakeReplacementEntry(const ReplacementRow& row) {
  const QList<uint> symbol = row.symbol.toUcs4();
  const QString replacement = TrimmedOfBlanksAndControls(row.replacement);
  // toUcs4 turns a surrogate pair into one code point, so a character above U+FFFF counts as one.
  if (symbol.size() != 1 || replacement.isEmpty()) return std::nullopt;
  const std::uint32_t code = CodeOfCharacter(static_cast<char32_t>(symbol.front()));
  return std::to_string(code) + "," + replacement.toStdString() + "," + (row.active ? "1" : "0");
}

QString BulletCaption() {
  // The converted value is narrowed to a single UTF-16 unit.
  return QString(QChar(static_cast<char16_t>(Windows1252ToUnicode(149))));
}

}  // namespace vellicor

#pragma once

#include <QString>
#include <string>

namespace vellicor {

// Numbers of the interface texts the window and its dialogs show.
namespace ui_text {
inline constexpr int kFileMenu = 1;
inline constexpr int kOpenFile = 2;
inline constexpr int kSaveFileAs = 3;
inline constexpr int kAddFiles = 4;
inline constexpr int kAddFolder = 5;
inline constexpr int kRemoveFromList = 6;
inline constexpr int kOptions = 7;
inline constexpr int kStartConversion = 8;
inline constexpr int kStopConversion = 9;
inline constexpr int kViewOutput = 10;
inline constexpr int kExit = 11;
inline constexpr int kEditMenu = 12;
inline constexpr int kSelectAll = 13;
inline constexpr int kCut = 14;
inline constexpr int kCopy = 15;
inline constexpr int kPaste = 16;
inline constexpr int kDelete = 17;
inline constexpr int kViewMenu = 20;
inline constexpr int kWordWrap = 21;
inline constexpr int kFont = 22;
inline constexpr int kHelpMenu = 24;
inline constexpr int kHelpTopics = 25;
inline constexpr int kAboutProgram = 26;
inline constexpr int kShowNextTip = 27;
inline constexpr int kSingleFilePage = 28;
inline constexpr int kInputTextFile = 29;
inline constexpr int kOutputHtmlFile = 30;
inline constexpr int kFilesListPage = 31;
inline constexpr int kColumnFilename = 32;
inline constexpr int kColumnPath = 33;
inline constexpr int kColumnSize = 34;
inline constexpr int kColumnType = 35;
inline constexpr int kTextBlockPage = 36;
inline constexpr int kInputText = 37;
inline constexpr int kOutputHtmlCode = 38;
inline constexpr int kAutodetectBy = 39;
inline constexpr int kDetectLineBreaks = 40;  // 40..43: the Autodetect items
inline constexpr int kTransformTo = 44;
inline constexpr int kToParagraphs = 45;  // 45..48: the Transform To items
inline constexpr int kTablePage = 49;
inline constexpr int kVisibleBorder = 50;
inline constexpr int kSeparator = 51;
inline constexpr int kConverting = 52;
inline constexpr int kCopiedToClipboard = 53;
inline constexpr int kListedFiles = 54;
inline constexpr int kEncoding = 73;
inline constexpr int kCancel = 97;
inline constexpr int kTipOfTheDay = 98;
inline constexpr int kFileNotFound = 99;
inline constexpr int kTargetExistsCaption = 100;
inline constexpr int kTargetExistsMessage = 101;
inline constexpr int kOverwrite = 102;
inline constexpr int kOverwriteAll = 103;
inline constexpr int kSkip = 104;
inline constexpr int kSkipAll = 105;
inline constexpr int kRename = 106;
inline constexpr int kCancelAll = 107;
inline constexpr int kRenameCaption = 108;
inline constexpr int kOpen = 109;
inline constexpr int kWebSitePrompt = 110;
}  // namespace ui_text

// Where the window reads its interface texts by number. The application
// passes the loaded language's table; BuiltInEnglishTexts stands in where no
// table is loaded.
class InterfaceTextSource {
 public:
  virtual ~InterfaceTextSource() = default;

  // Text `number` (1..130) as UTF-8; empty for a number without a text.
  virtual std::string Text(int number) const = 0;

  QString Get(int number) const {
    const std::string text = Text(number);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
};

// The English texts of the entries the window shows.
class BuiltInEnglishTexts : public InterfaceTextSource {
 public:
  std::string Text(int number) const override;
};

// The text with its first "$" replaced by `argument`; a text without "$"
// gives the argument followed by the whole text.
QString FillPlaceholder(const QString& text, const QString& argument);

}  // namespace vellicor

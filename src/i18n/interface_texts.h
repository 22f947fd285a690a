#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vellicor {

// The numbers of the interface texts that have a built-in English text. A
// language file addresses a text by its number written with three digits
// ("008"); the code addresses it by name. Numbers 18 ("Undo"), 19 ("Redo")
// and 23 ("Line Numbers") have no name: no menu of this program has those
// items, so only the table and language files hold them.
enum class Text : int {
  kFileMenu = 1,
  kOpenFile = 2,
  kSaveFileAs = 3,
  kAddFiles = 4,
  kAddFolder = 5,
  kRemoveFromList = 6,
  kOptions = 7,
  kStartConversion = 8,
  kStopConversion = 9,
  kViewOutputInBrowser = 10,
  kExit = 11,
  kEditMenu = 12,
  kSelectAll = 13,
  kCut = 14,
  kCopy = 15,
  kPaste = 16,
  kDelete = 17,
  kViewMenu = 20,
  kWordWrap = 21,
  kFont = 22,
  kHelpMenu = 24,
  kHelpTopics = 25,
  kAboutProgram = 26,
  kShowNextTip = 27,
  kSingleFileTab = 28,
  kInputTextFileLabel = 29,
  kOutputHtmlFileLabel = 30,
  kFilesListTab = 31,
  kFilenameColumn = 32,
  kPathColumn = 33,
  kSizeColumn = 34,
  kTypeColumn = 35,
  kTextBlockTab = 36,
  kInputTextLabel = 37,
  kOutputHtmlCodeLabel = 38,
  kAutodetectByLabel = 39,
  kDetectLineBreaks = 40,
  kDetectSmartFormatting = 41,
  kDetectEmptyRows = 42,
  kDetectTabSymbols = 43,
  kTransformToLabel = 44,
  kTransformParagraphs = 45,
  kTransformLineBreaks = 46,
  kTransformUnorderedList = 47,
  kTransformOrderedList = 48,
  kTableToHtmlTab = 49,
  kVisibleBorder = 50,
  kSeparatorLabel = 51,
  kConverting = 52,
  kCopiedToClipboard = 53,
  kListedFiles = 54,
  kGeneralPage = 55,
  kProgramSettingsGroup = 56,
  kRememberLastTab = 57,
  kRememberInputDirectory = 58,
  kRememberOutputDirectory = 59,
  kOpenOutputInBrowser = 60,
  kCopyOutputToClipboard = 61,
  kReplaceSpacesInNames = 62,
  kInterfaceLanguageGroup = 63,
  kLanguagesLabel = 64,
  kFormattingPage = 65,
  kGenerateTitlesGroup = 66,
  kTitlesFromFilenames = 67,
  kTitlesFromFirstRows = 68,
  kTextFormattingGroup = 69,
  kFormatWithParagraphs = 70,
  kFormatWithLineBreaks = 71,
  kPreformattedText = 72,
  kEncodingLabel = 73,
  kHtmlEncodingGroup = 74,
  kSelectTemplateGroup = 75,
  kApplyTemplate = 76,
  kPreview = 77,
  kSmartFormatting = 78,
  kProcessingPage = 79,
  kReplaceSymbolsGroup = 80,
  kSymbolColumn = 81,
  kReplaceWithColumn = 82,
  kAdd = 83,
  kModify = 84,
  kRemove = 85,
  kSymbolLabel = 86,
  kReplaceWithLabel = 87,
  kAdvancedGroup = 88,
  kAutodetectLinks = 89,
  kOpenLinksInNewWindow = 90,
  kAutodetectOrderedLists = 91,
  kAutodetectUnorderedListsBy = 92,
  kConvertRulesLike = 93,
  kConvertRulesTo = 94,
  kConvertTabs = 95,
  kByDefault = 96,
  kCancel = 97,
  kTipOfTheDay = 98,
  kFileNotFound = 99,
  kTargetExistsCaption = 100,
  kTargetExistsQuestion = 101,
  kOverwrite = 102,
  kOverwriteAll = 103,
  kSkip = 104,
  kSkipAll = 105,
  kRename = 106,
  kCancelAll = 107,
  kRenameOutputFile = 108,
  kOpen = 109,
  kVisitWebSite = 110,
  kInvalidTemplate = 111,
  kTemplateTooLarge = 112,
  kIntegrateContextMenu = 113,
  kShowFormattingSymbols = 114,

  // Texts added later, numbered above the first table so that older versions,
  // which read only 001..130 from a language file, ignore them. Grouped by
  // where they are shown; each has its English text in the added-texts table.

  // 131..200: window and dialog texts that had no number before.

  // 201..230: outcomes of runs, a second start, opening files and pages.

  // 231..299: names and descriptions for assistive technology.
};

inline constexpr int kInterfaceTextCount = 130;  // numbers 1..130: the first table
inline constexpr int kEnglishTextCount = 114;    // numbers 1..114 have English texts
inline constexpr int kFirstAddedText = 131;      // added texts: 131..kLastTextNumber
inline constexpr int kLastTextNumber = 399;

// A text added after the first table, with its English wording.
struct AddedText {
  Text text;
  std::string_view english;
};

// Every added text, in the order of their numbers.
std::span<const AddedText> AddedTexts();

// The built-in English text of `number` (1..114 and the added texts); empty
// for any other number.
std::string_view EnglishText(int number);
inline std::string_view EnglishText(Text text) {
  return EnglishText(static_cast<int>(text));
}

// The key under which a language file carries text `number`: the number with
// at least three digits ("007", "130").
std::string TextKey(int number);

// The table of the numbered interface texts (1..130, and the added texts up
// to kLastTextNumber). Every window reads its captions, labels and messages
// from here at the moment it builds them. Entries 1..114 and the added texts
// start with their English texts, the others empty.
class InterfaceTexts {
 public:
  InterfaceTexts();

  const std::string& operator[](Text text) const { return Get(static_cast<int>(text)); }

  // Text `number` (1..kLastTextNumber); an empty text for numbers outside the table.
  const std::string& Get(int number) const;

  // Replaces text `number`; numbers outside 1..kLastTextNumber are ignored.
  void Set(int number, std::string text);

 private:
  std::array<std::string, kLastTextNumber> texts_;
};

// Puts the English texts back into entries 1..114 and the added texts. The
// other entries keep what a language file put there (no window shows them).
void ResetInterfaceTexts(InterfaceTexts& texts);

// Fills the placeholder of a message: the first "$" of `text` is replaced by
// `argument`; later "$" stay. A text without "$" (a translation may drop it)
// yields the argument followed by the whole text.
std::string FormatMessage(std::string_view text, std::string_view argument);

}  // namespace vellicor

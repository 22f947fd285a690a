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
  kAboutCaption = 131,
  kVersionLine = 132,
  kFreeware = 133,
  kMakerLine = 134,
  kHomepageLabel = 135,
  kSupportEmailLabel = 136,
  kTranslationBy = 137,
  kPreviewCaption = 138,
  kPreviewCut = 139,
  kProgressCaption = 140,
  kProgressLabel = 141,
  kSeparatorTab = 142,
  kSeparatorSemicolon = 143,
  kSeparatorPipe = 144,
  kNone = 145,
  kTextFilesFilter = 146,
  kAllFilesFilter = 147,
  kHtmlFilesFilter = 148,
  kColourLabel = 149,
  kColourBlack = 150,
  kColourMaroon = 151,
  kColourGreen = 152,
  kColourOlive = 153,
  kColourNavy = 154,
  kColourPurple = 155,
  kColourTeal = 156,
  kColourGray = 157,
  kColourSilver = 158,
  kColourRed = 159,
  kColourLime = 160,
  kColourYellow = 161,
  kColourBlue = 162,
  kColourFuchsia = 163,
  kColourAqua = 164,
  kColourWhite = 165,
  kColourCustom = 166,
  kWebSiteItem = 167,
  kFilesListHint = 168,
  kEditorHint = 169,
  kWrittenNotice = 170,
  kTextFilesCount = 171,
  kInsertIndicator = 172,
  kOverwriteIndicator = 173,
  kCannotRead = 174,
  kCannotWrite = 175,
  kNotEnoughMemory = 176,
  kTargetIsSource = 177,
  kFolderMissing = 178,
  kNotRegularFile = 179,
  kNoSuchFile = 180,
  kPermissionDenied = 181,
  kIsDirectory = 182,
  kNoSpace = 183,
  kReadOnlyFileSystem = 184,
  kInputOutputError = 185,

  // 201..230: outcomes of runs, a second start, opening files and pages.
  kRunSummary = 201,
  kRunStopped = 202,
  kCannotOpenFile = 203,
  kCannotOpenAddress = 204,
  kSourcesNotTaken = 205,
  kSourceNotText = 206,
  kSourceNotAFile = 207,
  kSourceNotFound = 208,
  kMoreNotTaken = 209,
  kOtherInstanceSilent = 210,
  kTemplateTooLargeToRead = 211,  // the limit of a template the jobs read (text 112: one chosen)

  // 231..299: names and descriptions for assistive technology.
  kFlavourLabel = 231,        // the label of the flavour list
  kFileProgressName = 232,    // the progress window's bar of one file
  kTotalProgressName = 233,   // its bar of the whole run
  kStatusProgressName = 234,  // the status bar's progress bar
  kTemplatePathName = 235,    // the Options dialog's template path
  kBulletName = 236,          // a bullet check box: "$" is the bullet

  // 301..: converting the Single File source again when it changes, and the
  // Options dialog's More Formatting group.
  kConvertOnSave = 301,          // the Single File page's check box
  kWatchingSource = 302,         // status: "$" is the source
  kConvertedAgain = 303,         // status after a conversion of a save
  kWatchedSourceGone = 304,      // status: the source is not there as a file
  kCannotWatchSource = 305,      // status: "$" the source, "$" the reason
  kMoreFormattingGroup = 306,    // the Options group
  kDetectHeadings = 307,         // Headings
  kTableOfContents = 308,        // Contents
  kMaskEmail = 309,              // MaskEmail
  kSmartPunctuation = 310,       // SmartPunctuation
  kStyleSheetLabel = 311,        // StyleSheet
  kStyleSheetName = 312,         // the name of its path field
  kChooseStyleSheet = 313,       // its Browse button and file dialog
  kStyleSheetFilesFilter = 314,  // the file dialog's filter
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

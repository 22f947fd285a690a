/*
 * Holds the built-in English interface texts and the table of texts by number that the program
 * shows. Numbers 1 to kEnglishTextCount live in a fixed array at index number minus one. Later
 * numbers come from a list of pairs of Text value and English text, so a lookup tries the array
 * first and then searches the list. InterfaceTexts keeps one string per number from 1 to
 * kLastTextNumber. ResetInterfaceTexts fills it from both sources, and Set can replace any entry
 * afterwards. TextKey gives a number's zero-padded key, and FormatMessage puts one argument in
 * place of a "$".
 */
#include "i18n/interface_texts.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace vellicor {
namespace {

// The built-in English texts, index 0 holding text 001.
constexpr std::array<std::string_view, kEnglishTextCount> kEnglishTexts = {
    "&File",                                                                    // 001
    "Open File",                                                                // 002
    "Save File as...",                                                          // 003
    "Add Files",                                                                // 004
    "Add Folder",                                                               // 005
    "Remove from List",                                                         // 006
    "Options...",                                                               // 007
    "Start Conversion",                                                         // 008
    "Stop Conversion",                                                          // 009
    "View Output File in Default Browser",                                      // 010
    "Exit",                                                                     // 011
    "&Edit",                                                                    // 012
    "Select All",                                                               // 013
    "Cut",                                                                      // 014
    "Copy",                                                                     // 015
    "Paste",                                                                    // 016
    "Delete",                                                                   // 017
    "Undo",                                                                     // 018
    "Redo",                                                                     // 019
    "&View",                                                                    // 020
    "Word Wrap",                                                                // 021
    "Font",                                                                     // 022
    "Line Numbers",                                                             // 023
    "&Help",                                                                    // 024
    "Help Topics",                                                              // 025
    "About Program",                                                            // 026
    "Show Next Tip",                                                            // 027
    "Single File",                                                              // 028
    "Input Text File:",                                                         // 029
    "Output HTML File:",                                                        // 030
    "Files List",                                                               // 031
    "Filename",                                                                 // 032
    "Path",                                                                     // 033
    "Size",                                                                     // 034
    "Type",                                                                     // 035
    "Text Block",                                                               // 036
    "Input Text:",                                                              // 037
    "Output HTML Code:",                                                        // 038
    "Autodetect by:",                                                           // 039
    "Line Breaks",                                                              // 040
    "\"Smart\" Formatting",                                                     // 041
    "Empty Rows",                                                               // 042
    "Tab Symbols",                                                              // 043
    "Transform To:",                                                            // 044
    "Paragraphs",                                                               // 045
    "Line Breaks",                                                              // 046
    "Unordered List",                                                           // 047
    "Ordered List",                                                             // 048
    "Table To HTML",                                                            // 049
    "Visible Border",                                                           // 050
    "Separator:",                                                               // 051
    "Converting:",                                                              // 052
    "Copied to Clipboard",                                                      // 053
    "Listed Files:",                                                            // 054
    "General",                                                                  // 055
    "Program Settings",                                                         // 056
    "Remember Last Opened Tab on Exit",                                         // 057
    "Remember Input Directory Address (for Single File Only)",                  // 058
    "Remember Output Directory Address (for Single File Only)",                 // 059
    "Open Output HTML File in Browser Automatically (for Single File Only)",    // 060
    "Copy Output HTML Code To Clipboard Automatically (for Text Blocks Only)",  // 061
    "Replace Spaces With '_' In Output HTML Filenames",                         // 062
    "Interface Language",                                                       // 063
    "Languages:",                                                               // 064
    "Formatting",                                                               // 065
    "Generate TITLEs",                                                          // 066
    "From filenames",                                                           // 067
    "From text first rows (100 symbols limit)",                                 // 068
    "Text Formatting",                                                          // 069
    "Format with Paragraphs",                                                   // 070
    "Format with Line Breaks",                                                  // 071
    "Preformatted Text",                                                        // 072
    "Encoding:",                                                                // 073
    "HTML Encoding",                                                            // 074
    "Select Template",                                                          // 075
    "Apply Template:",                                                          // 076
    "Preview",                                                                  // 077
    "Format Line Breaks Inside Paragraphs (\"Smart\" Formatting)",              // 078
    "Processing",                                                               // 079
    "Replace Symbols",                                                          // 080
    "Symbol",                                                                   // 081
    "Replace with",                                                             // 082
    "Add",                                                                      // 083
    "Modify",                                                                   // 084
    "Remove",                                                                   // 085
    "Symbol:",                                                                  // 086
    "Replace with:",                                                            // 087
    "Advanced",                                                                 // 088
    "Autodetect Links:",                                                        // 089
    "Open HTTP Links in New Window",                                            // 090
    "Autodetect Ordered Lists",                                                 // 091
    "Autodetect Unordered Lists by:",                                           // 092
    "Convert more than 5 Symbols like",                                         // 093
    "to",                                                                       // 094
    "Convert Tabs to non-breaking Spaces",                                      // 095
    "By Default",                                                               // 096
    "Cancel",                                                                   // 097
    "Tip of the Day",                                                           // 098
    "File with filename \"$\" not found!",                                      // 099
    "Target file exists!",                                                      // 100
    "\"$\" already exists. Do you want to overwrite it?",                       // 101
    "Overwrite",                                                                // 102
    "Overwrite All",                                                            // 103
    "Skip",                                                                     // 104
    "Skip All",                                                                 // 105
    "Rename",                                                                   // 106
    "Cancel All",                                                               // 107
    "Rename Output File",                                                       // 108
    "Open",                                                                     // 109
    "Visit Dunmarsh Web Site to find out more our Products:",                   // 110
    "File format does not appear to be a valid Vellicor Template!",             // 111
    "Template files larger than 100 kb are not supported!",                     // 112
    "Integrate \"$\" To Context Menu",                                          // 113
    "Show Formatting Symbols",                                                  // 114
};

// The English texts of the added numbers (see the groups in the header).
// (A constexpr initializer_list cannot hold entries: its array is a temporary.)
const std::initializer_list<AddedText> kAddedTexts = {
    // 131..200: window and dialog texts that had no number before.
    {Text::kAboutCaption, "About Vellicor"},
    {Text::kVersionLine, "Version $"},
    {Text::kFreeware, "freeware"},
    {Text::kMakerLine, "Made by the Vellicor developers, 2003-2025."},
    {Text::kHomepageLabel, "Homepage:"},
    {Text::kSupportEmailLabel, "Support Email:"},
    {Text::kTranslationBy, "$ Translation by:"},
    {Text::kPreviewCaption, "Preview:"},
    {Text::kPreviewCut, "The preview shows the first $ characters of the page."},
    {Text::kProgressCaption, "Progress"},
    {Text::kProgressLabel, "Progress:"},
    {Text::kSeparatorTab, "TAB character (chr#9)"},
    {Text::kSeparatorSemicolon, "Semicolon (;)"},
    {Text::kSeparatorPipe, "Pipe (|)"},
    {Text::kNone, "None"},
    {Text::kTextFilesFilter, "Text files"},
    {Text::kAllFilesFilter, "All files"},
    {Text::kHtmlFilesFilter, "HTML files"},
    {Text::kColourLabel, "&Colour:"},
    {Text::kColourBlack, "Black"},
    {Text::kColourMaroon, "Maroon"},
    {Text::kColourGreen, "Green"},
    {Text::kColourOlive, "Olive"},
    {Text::kColourNavy, "Navy"},
    {Text::kColourPurple, "Purple"},
    {Text::kColourTeal, "Teal"},
    {Text::kColourGray, "Gray"},
    {Text::kColourSilver, "Silver"},
    {Text::kColourRed, "Red"},
    {Text::kColourLime, "Lime"},
    {Text::kColourYellow, "Yellow"},
    {Text::kColourBlue, "Blue"},
    {Text::kColourFuchsia, "Fuchsia"},
    {Text::kColourAqua, "Aqua"},
    {Text::kColourWhite, "White"},
    {Text::kColourCustom, "Custom"},
    {Text::kWebSiteItem, "Dunmarsh on the Web"},
    {Text::kFilesListHint, "Add files with Ctrl+I, a folder with Ctrl+D, or drop them here"},
    {Text::kEditorHint, "Type or paste text here"},
    {Text::kWrittenNotice, "Written:"},
    {Text::kTextFilesCount, "$ Text Files."},
    {Text::kInsertIndicator, "INS"},
    {Text::kOverwriteIndicator, "OVR"},
    {Text::kCannotRead, "Cannot read \"$\":"},
    {Text::kCannotWrite, "Cannot write \"$\":"},
    {Text::kNotEnoughMemory, "not enough memory to convert \"$\""},
    {Text::kTargetIsSource, "it is the source file itself"},
    {Text::kFolderMissing, "its folder does not exist"},
    {Text::kNotRegularFile, "it is not a regular file (a device, a pipe or a socket)"},
    {Text::kNoSuchFile, "No such file or directory"},
    {Text::kPermissionDenied, "Permission denied"},
    {Text::kIsDirectory, "Is a directory"},
    {Text::kNoSpace, "No space left on device"},
    {Text::kReadOnlyFileSystem, "Read-only file system"},
    {Text::kInputOutputError, "Input/output error"},

    // 201..230: outcomes of runs, a second start, opening files and pages.
    {Text::kRunSummary, "$ converted, $ skipped, $ failed"},
    {Text::kRunStopped, "Conversion stopped."},
    {Text::kCannotOpenFile,
     "\"$\" could not be opened: no browser or other program could be started. Open the file "
     "by hand."},
    {Text::kCannotOpenAddress,
     "\"$\" could not be opened: no browser or mail program could be started. Copy the address "
     "into one by hand."},
    {Text::kSourcesNotTaken, "These files were not taken; only text and RTF files are converted:"},
    {Text::kSourceNotText, "$: not a text file ($)"},
    {Text::kSourceNotAFile, "$: a folder or a special file"},
    {Text::kSourceNotFound, "$: not found"},
    {Text::kMoreNotTaken, "... and $ more"},
    {Text::kOtherInstanceSilent,
     "Another Vellicor window does not answer; the settings of this window will not be saved."},
    {Text::kTemplateTooLargeToRead, "Template files larger than 16 MB are not supported!"},

    // 231..299: names and descriptions for assistive technology.
    {Text::kFlavourLabel, "HTML Version:"},
    {Text::kFileProgressName, "Progress of the current file"},
    {Text::kTotalProgressName, "Progress of all files"},
    {Text::kStatusProgressName, "Conversion progress"},
    {Text::kTemplatePathName, "Template file"},
    {Text::kBulletName, "Bullet $"},

    // 301..: converting the Single File source again when it changes, and the
    // Options dialog's More Formatting group.
    {Text::kConvertOnSave, "Convert again when the source changes"},
    {Text::kWatchingSource, "Watching $ for changes"},
    {Text::kConvertedAgain, "$ was saved and converted again"},
    {Text::kWatchedSourceGone, "$ is not there as a file; it is converted again when it is back"},
    {Text::kCannotWatchSource, "Cannot watch $ for changes: $"},
    {Text::kMoreFormattingGroup, "More Formatting"},
    {Text::kDetectHeadings, "Detect Headings (underlined and numbered lines)"},
    {Text::kTableOfContents, "Add a Table of Contents"},
    {Text::kMaskEmail, "Mask E-mail Addresses from Harvesters"},
    {Text::kSmartPunctuation, "Smart Punctuation (curly quotes, dashes, ellipses)"},
    {Text::kStyleSheetLabel, "Style Sheet:"},
    {Text::kStyleSheetName, "Style sheet file or address"},
    {Text::kChooseStyleSheet, "Choose a Style Sheet"},
    {Text::kStyleSheetFilesFilter, "Style sheets"},
};

}  // namespace

// The whole added list in its declaration order, for callers that walk every added number. The
// entries live for the whole run because the list is a namespace-scope object.
std::span<const AddedText> AddedTexts() {
  return kAddedTexts;
}

// Looks up the English text of a number in two steps: a direct index for the fixed range, then a
// search of the added list. The returned view points at a string literal, so it stays valid after
// the call.
std::string_view EnglishText(int number) {
  // Numbers start at 1, so number 2 reads kEnglishTexts[1], "Open File", and number
  // kEnglishTextCount reads the last entry.
  if (number >= 1 && number <= kEnglishTextCount) return kEnglishTexts[number - 1];
  // A linear search by the Text value cast to int. The list is short, and its order does not
  // follow the numbers, so no binary search is possible here.
  for (const AddedText& added : kAddedTexts) {
    if (static_cast<int>(added.text) == number) return added.english;
  }
  // A number in neither source, such as 0, a negative number or one between the fixed range and
  // the first added number, gives an empty view. Callers cannot tell this apart from an empty
  // text.
  return {};
}

// The number printed with at least three digits, zero-padded: 7 gives "007", 131 gives "131" and
// 1000 gives "1000". A negative number keeps its sign within the width, so -5 gives "-05".
std::string TextKey(int number) {
  // Sixteen bytes hold any int in this format: the longest case, the smallest 32-bit int, takes
  // eleven characters plus the terminating zero.
  char key[16];
  std::snprintf(key, sizeof key, "%03d", number);
  return key;
}

// Every number starts as its English text. A number that a later Set does not replace therefore
// still shows English instead of an empty string.
InterfaceTexts::InterfaceTexts() {
  ResetInterfaceTexts(*this);
}

// Numbers outside 1..kLastTextNumber do not fail. They get a reference to one shared empty string,
// so a caller can always bind the result to a const reference without checking.
const std::string& InterfaceTexts::Get(int number) const {
  // A function-local static, so the returned reference outlives the call. It is built once, on the
  // first out-of-range request.
  static const std::string kNone;
  if (number < 1 || number > kLastTextNumber) return kNone;
  return texts_[number - 1];
}

// A number outside 1..kLastTextNumber is dropped silently, so a language file with an unknown
// number cannot write past the table.
void InterfaceTexts::Set(int number, std::string text) {
  if (number < 1 || number > kLastTextNumber) return;
  texts_[number - 1] = std::move(text);
}

// Sets every number that has an English text back to that text, fixed range first. Numbers with no
// English text keep whatever was set there before, so a reset does not clear them.
void ResetInterfaceTexts(InterfaceTexts& texts) {
  for (int number = 1; number <= kEnglishTextCount; ++number) {
    texts.Set(number, std::string(EnglishText(number)));
  }
  // The added texts go in second. An added number that repeats one of the fixed range therefore
  // ends with the added text. One beyond kLastTextNumber is ignored by Set.
  for (const AddedText& added : AddedTexts()) {
    texts.Set(static_cast<int>(added.text), std::string(added.english));
  }
}

// Builds a message by putting `argument` where the first "$" of `text` stands. Only that one "$"
// is filled. For "$ converted, $ skipped, $ failed" with "3", the result is "3 converted, $
// skipped, $ failed". Each further "$" needs another call on that result, which fills the next one
// in order.
std::string FormatMessage(std::string_view text, std::string_view argument) {
  // The first "$" only; a "$" inside `argument` is never looked at, since the search runs on
  // `text` before the argument is added.
  const std::size_t dollar = text.find('$');
  std::string out;
  // Exact size with no "$" (argument plus text), one byte over when there is one, since the "$"
  // itself is not copied; either way one allocation is enough.
  out.reserve(text.size() + argument.size());
  // A text without "$" still shows the argument, placed before the text with nothing between them.
  // The text "not found" with "a.txt" gives "a.txtnot found".
  if (dollar == std::string_view::npos) {
    out.append(argument).append(text);
  } else {
    // The text before the "$", then the argument, then the rest after the "$". A "$" at the very
    // end leaves an empty rest, so "Open $" with "x" gives "Open x".
    out.append(text.substr(0, dollar)).append(argument).append(text.substr(dollar + 1));
  }
  return out;
}

}  // namespace vellicor

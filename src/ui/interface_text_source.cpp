/*
 * Supplies built-in English interface texts by number from a fixed table and fills the "$"
 * placeholder of a text. Lookups scan the table linearly, so the entries need not be sorted (55 to
 * 88 follow 112), and a number missing from the table gives an empty string. Numbers 40 and 46
 * share the words "Line Breaks" but remain separate entries.
 */
#include "ui/interface_text_source.h"

#include <array>
#include <string_view>
#include <utility>

namespace vellicor {
namespace {

// Sized to exactly its 82 entries; adding an entry needs the size raised or compilation fails, and
// a larger size leaves spare slots holding number 0 with an empty text.
constexpr std::array<std::pair<int, std::string_view>, 82> kEnglish = {{
    {1, "&File"},
    {2, "Open File"},
    {3, "Save File as..."},
    {4, "Add Files"},
    {5, "Add Folder"},
    {6, "Remove from List"},
    {7, "Options..."},
    {8, "Start Conversion"},
    {9, "Stop Conversion"},
    {10, "View Output File in Default Browser"},
    {11, "Exit"},
    {12, "&Edit"},
    {13, "Select All"},
    {14, "Cut"},
    {15, "Copy"},
    {16, "Paste"},
    {17, "Delete"},
    {18, "Undo"},
    {19, "Redo"},
    {20, "&View"},
    {21, "Word Wrap"},
    {22, "Font"},
    {23, "Line Numbers"},
    {24, "&Help"},
    {25, "Help Topics"},
    {26, "About Program"},
    {27, "Show Next Tip"},
    {28, "Single File"},
    {29, "Input Text File:"},
    {30, "Output HTML File:"},
    {31, "Files List"},
    {32, "Filename"},
    {33, "Path"},
    {34, "Size"},
    {35, "Type"},
    {36, "Text Block"},
    {37, "Input Text:"},
    {38, "Output HTML Code:"},
    {39, "Autodetect by:"},
    {40, "Line Breaks"},
    {41, "\"Smart\" Formatting"},
    {42, "Empty Rows"},
    {43, "Tab Symbols"},
    {44, "Transform To:"},
    {45, "Paragraphs"},
    {46, "Line Breaks"},
    {47, "Unordered List"},
    {48, "Ordered List"},
    {49, "Table To HTML"},
    {50, "Visible Border"},
    {51, "Separator:"},
    {52, "Converting:"},
    {53, "Copied to Clipboard"},
    {54, "Listed Files:"},
    {73, "Encoding:"},
    {97, "Cancel"},
    {98, "Tip of the Day"},
    {99, "File with filename \"$\" not found!"},
    {100, "Target file exists!"},
    {101, "\"$\" already exists. Do you want to overwrite it?"},
    {102, "Overwrite"},
    {103, "Overwrite All"},
    {104, "Skip"},
    {105, "Skip All"},
    {106, "Rename"},
    {107, "Cancel All"},
    {108, "Rename Output File"},
    {109, "Open"},
    {110, "Visit Dunmarsh Web Site to find out more our Products:"},
    {111, "File format does not appear to be a valid Vellicor Template!"},
    {112, "Template files larger than 100 kb are not supported!"},
    {55, "General"},
    {56, "Program Settings"},
    {63, "Interface Language"},
    {64, "Languages:"},
    {65, "Formatting"},
    {69, "Text Formatting"},
    {74, "HTML Encoding"},
    {75, "Select Template"},
    {77, "Preview"},
    {79, "Processing"},
    {88, "Advanced"},
}};

}  // namespace

std::string BuiltInEnglishTexts::Text(int number) const {
  // The first matching number wins, so a duplicated number would hide its later entries.
  for (const auto& [n, text] : kEnglish) {
    if (n == number) return std::string(text);
  }
  // Unknown numbers, zero and negatives included, give an empty string.
  return {};
}

QString FillPlaceholder(const QString& text, const QString& argument) {
  const qsizetype at = text.indexOf('$');
  // Without "$" the argument is put in front: "found" with "a.txt" gives "a.txtfound".
  if (at < 0) return argument + text;
  // Only the first "$" is replaced: "\"$\" not found!" with "a.txt" gives "\"a.txt\" not found!";
  // any later "$" stays.
  return text.left(at) + argument + text.mid(at + 1);
}

}  // namespace vellicor

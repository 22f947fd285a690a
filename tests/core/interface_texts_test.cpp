/*
 * Tests the table of interface texts. Each Text enumerator equals its number, operator[] and Get
 * read the same slot, Set writes by number, and ResetInterfaceTexts restores the built-in English.
 * It also checks TextKey, which writes a number as a key, and FormatMessage, which places one
 * argument into a text.
 */
#include "i18n/interface_texts.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(InterfaceTexts, StartWithTheEnglishTextsAsQuoted) {
  const struct {
    Text text;
    int number;
    const char* english;
  } cases[] = {
      {Text::kFileMenu, 1, "&File"},
      {Text::kSaveFileAs, 3, "Save File as..."},
      {Text::kStartConversion, 8, "Start Conversion"},
      {Text::kViewOutputInBrowser, 10, "View Output File in Default Browser"},
      {Text::kHelpMenu, 24, "&Help"},
      {Text::kShowNextTip, 27, "Show Next Tip"},
      {Text::kDetectSmartFormatting, 41, "\"Smart\" Formatting"},
      {Text::kTableToHtmlTab, 49, "Table To HTML"},
      {Text::kReplaceSpacesInNames, 62, "Replace Spaces With '_' In Output HTML Filenames"},
      {Text::kEncodingLabel, 73, "Encoding:"},
      {Text::kSmartFormatting, 78, "Format Line Breaks Inside Paragraphs (\"Smart\" Formatting)"},
      {Text::kCancel, 97, "Cancel"},
      {Text::kFileNotFound, 99, "File with filename \"$\" not found!"},
      {Text::kTargetExistsQuestion, 101, "\"$\" already exists. Do you want to overwrite it?"},
      {Text::kVisitWebSite, 110, "Visit Dunmarsh Web Site to find out more our Products:"},
      {Text::kTemplateTooLarge, 112, "Template files larger than 100 kb are not supported!"},
      {Text::kIntegrateContextMenu, 113, "Integrate \"$\" To Context Menu"},
      {Text::kShowFormattingSymbols, 114, "Show Formatting Symbols"},
  };
  const InterfaceTexts texts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    // The enumerator value is the number used by Get and by language files, so renumbering a Text
    // breaks all three checks.
    EXPECT_EQ(static_cast<int>(c.text), c.number);
    EXPECT_EQ(texts[c.text], c.english);
    EXPECT_EQ(texts.Get(c.number), c.english);
  }
  // Numbers 1 to 114 all carry built-in English; 115 and 130 lie in the table but start empty,
  // while 0, -1 and numbers past kLastTextNumber are outside it.
  for (int number = 1; number <= 114; ++number) EXPECT_FALSE(texts.Get(number).empty()) << number;
  for (int number : {115, 130, 0, kLastTextNumber + 1, -1})
    EXPECT_EQ(texts.Get(number), "") << number;
}

TEST(InterfaceTexts, SetIgnoresNumbersOutsideTheTable) {
  InterfaceTexts texts;
  texts.Set(0, "zero");
  texts.Set(kLastTextNumber + 1, "beyond");
  // 130 is inside the table, so it is stored even though it starts empty; the other two calls
  // leave nothing behind.
  texts.Set(130, "last");
  EXPECT_EQ(texts.Get(0), "");
  EXPECT_EQ(texts.Get(kLastTextNumber + 1), "");
  EXPECT_EQ(texts.Get(130), "last");
}

TEST(InterfaceTexts, ResetRestoresEnglishAndKeepsTheUnshownEntries) {
  InterfaceTexts texts;
  texts.Set(8, "Konvertierung starten");
  texts.Set(114, "Formatierungszeichen");
  texts.Set(115, "extra");
  // Reset writes English back over 1 to 114 only, so 115, which has no English text, keeps its
  // value.
  ResetInterfaceTexts(texts);
  EXPECT_EQ(texts[Text::kStartConversion], "Start Conversion");
  EXPECT_EQ(texts.Get(114), "Show Formatting Symbols");
  EXPECT_EQ(texts.Get(115), "extra");
}

TEST(TextKey, WritesAtLeastThreeDigits) {
  // Numbers below 100 are padded with zeros to three digits; longer numbers are written whole.
  EXPECT_EQ(TextKey(1), "001");
  EXPECT_EQ(TextKey(27), "027");
  EXPECT_EQ(TextKey(130), "130");
  EXPECT_EQ(TextKey(1000), "1000");
}

TEST(FormatMessage, FillsTheFirstDollarOrPutsTheArgumentFirst) {
  const struct {
    const char* name;
    const char* text;
    const char* argument;
    const char* expected;
  } cases[] = {
      {"placeholder inside", "File with filename \"$\" not found!", "help.chm",
       "File with filename \"help.chm\" not found!"},
      {"placeholder first", "$ fehlt", "a.txt", "a.txt fehlt"},
      {"placeholder last", "Missing: $", "a.txt", "Missing: a.txt"},
      {"only the first of two", "$ and $", "x", "x and $"},
      {"translation without placeholder", " nicht gefunden!", "help.chm",
       "help.chm nicht gefunden!"},
      {"empty argument", "\"$\" exists", "", "\"\" exists"},
      {"argument holding a dollar", "[$]", "$5", "[$5]"},
      {"empty text", "", "a.txt", "a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first $ is replaced and the argument is not searched again, so $5 stays as it is. A
    // text without $ gets the argument put directly in front, blank included, and an empty text
    // gives the argument alone.
    EXPECT_EQ(FormatMessage(c.text, c.argument), c.expected);
  }
}

}  // namespace
}  // namespace vellicor

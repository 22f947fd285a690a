// Checks of the data files that ship beside the program: the translations,
// the tips and the default template.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "i18n/data_file.h"
#include "i18n/interface_texts.h"
#include "i18n/language_files.h"
#include "i18n/language_ids.h"
#include "i18n/tips.h"
#include "i18n/translator_link.h"

namespace vellicor {
namespace {

// Root of the shipped data, fixed by the build through VELLICOR_SHIPPED_DATA_DIR, so every test
// reads the files that ship and not files in the working folder.
const std::filesystem::path kShipped = VELLICOR_SHIPPED_DATA_DIR;

// Counts single bytes; the "$" and "&" marks checked with it are ASCII, so byte counts stay exact
// inside UTF-8 text.
std::size_t CountOf(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Setting bit 0x20 folds an ASCII capital onto its small letter ('Q' 0x51 becomes 'q' 0x71), so
// one range check covers both cases.
bool IsAsciiLetter(unsigned char c) {
  return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// The accelerator mark of a translated text: one "&" right before a letter
// (any letter, also a non-ASCII one).
bool HasOneAccelerator(std::string_view text) {
  // Exactly one "&" must exist and must have a character after it; "&&", a trailing "&" or no "&"
  // at all give false.
  const std::size_t at = text.find('&');
  if (at == std::string_view::npos || CountOf(text, '&') != 1 || at + 1 >= text.size()) {
    return false;
  }
  // A byte of 0x80 or above starts a multi-byte UTF-8 character and is taken as a letter without
  // decoding it further.
  const auto next = static_cast<unsigned char>(text[at + 1]);
  return IsAsciiLetter(next) || next >= 0x80;
}

// Each locale goes through WindowsLanguageIdOfLocale; the German and French ones pick their
// shipped files, while the Italian one has no shipped file and keeps the internal English.
// Whatever the locale, the list must name both shipped languages.
TEST(ShippedLanguages, GermanAndFrenchAreListedAndChosenFromTheLocale) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {{"de_DE.UTF-8", "Deutsch"}, {"fr_FR.UTF-8", "Francais"}, {"it_IT", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    Localization localization;
    Settings settings;
    ScanLanguages(localization, settings, LanguagesDirectory(kShipped),
                  WindowsLanguageIdOfLocale(c.locale));
    // An empty expected name stands for the built-in fallback language.
    EXPECT_EQ(settings.Language, *c.language ? c.language : "English (internal)");
    for (const char* name : {"Deutsch", "Francais"}) {
      EXPECT_NE(
          std::find(localization.language_names.begin(), localization.language_names.end(), name),
          localization.language_names.end())
          << name;
    }
  }
}

TEST(ShippedLanguages, EveryFileIsCompleteAndKeepsPlaceholdersAndAccelerators) {
  std::set<std::filesystem::path> files;
  // Only ".lng" files count, and the std::set orders the paths so failures appear in the same
  // order on every run.
  for (const auto& entry : std::filesystem::directory_iterator(LanguagesDirectory(kShipped))) {
    if (entry.path().extension() == ".lng") files.insert(entry.path());
  }
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const auto bytes = ReadDataFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(IsValidUtf8(*bytes));
    const LanguageFile file(*bytes);
    EXPECT_TRUE(file.IsValid());
    // Every header key must be present and non-empty.
    for (const char* key : {"cp", "lang", "name", "email"}) {
      EXPECT_NE(file.Value(key).value_or(""), "") << key;
    }
    // The translator's email must give a usable link target, not just any text.
    EXPECT_TRUE(TranslatorLinkTarget(file.Value("email").value_or("")));

    std::vector<int> numbers;
    // Checks texts 1 to kEnglishTextCount and every number listed in AddedTexts, so texts added
    // outside the numbered range must be translated too.
    for (int number = 1; number <= kEnglishTextCount; ++number) numbers.push_back(number);
    for (const AddedText& added : AddedTexts()) numbers.push_back(static_cast<int>(added.text));
    for (int number : numbers) {
      SCOPED_TRACE(number);
      const std::string english(EnglishText(number));
      const std::string text = file.Value(TextKey(number)).value_or("");
      ASSERT_FALSE(text.empty());
      // Each "$" is a placeholder filled at run time, so a translation must keep the English
      // count.
      EXPECT_EQ(CountOf(text, '$'), CountOf(english, '$'));
      // An English text with an accelerator needs exactly one valid mark in the translation; an
      // English text without one allows no "&" at all.
      if (CountOf(english, '&') > 0) {
        EXPECT_TRUE(HasOneAccelerator(text)) << text;
      } else {
        EXPECT_EQ(CountOf(text, '&'), 0u) << text;
      }
    }
  }
}

// The four menu titles sit in one menu bar, so each file must give them four different accelerator
// letters.
TEST(ShippedLanguages, MenuAcceleratorsDiffer) {
  for (const char* name : {"Deutsch", "Francais"}) {
    SCOPED_TRACE(name);
    Localization localization;
    Settings settings;
    settings.Language = name;
    ASSERT_TRUE(LoadLanguage(localization, settings, LanguagesDirectory(kShipped)));
    std::set<char> letters;
    for (Text title : {Text::kFileMenu, Text::kEditMenu, Text::kViewMenu, Text::kHelpMenu}) {
      const std::string& text = localization.texts[title];
      const std::size_t at = text.find('&');
      ASSERT_NE(at, std::string::npos);
      // Folding with 0x20 makes "&Datei" and "&datei" count as the same letter.
      letters.insert(static_cast<char>(text[at + 1] | 0x20));
    }
    // Four distinct letters for four titles means no two titles share one.
    EXPECT_EQ(letters.size(), 4u);
  }
}

// The first call starts a round; the store is only read for its line count after that call has
// loaded the file.
TEST(ShippedTips, EveryTipIsShownOnceBeforeTheRoundStartsAgain) {
  TipStore store;
  Settings settings;
  const auto first = ShowNextTip(store, settings, kShipped);
  ASSERT_TRUE(first.tip_text);
  ASSERT_FALSE(first.disable_tips);
  std::set<std::string> seen{*first.tip_text};
  // With line_count 22, the loop runs i = 2 to 21, so 20 calls plus the first make 21 tips, one
  // per line after "000=".
  const std::size_t line_count = store.LineCount();
  // Every section line after "000=" is a tip, so a round has line_count - 1 tips.
  for (std::size_t i = 2; i < line_count; ++i) {
    const auto update = ShowNextTip(store, settings, kShipped);
    ASSERT_TRUE(update.tip_text);
    EXPECT_NE(*update.tip_text, kNoTipsInFile);
    // insert returns false for a tip already seen, so a repeat inside one round fails here.
    EXPECT_TRUE(seen.insert(*update.tip_text).second) << *update.tip_text;
  }
  EXPECT_GE(seen.size(), 20u);
  // Once the round is over, the next tip is the first one again.
  EXPECT_EQ(ShowNextTip(store, settings, kShipped).tip_text, *first.tip_text);
}

TEST(ShippedTemplate, HoldsItsPlaceholdersAndStaysSmall) {
  const auto bytes = ReadDataFile(kShipped / "Templates" / "default.html");
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(IsValidUtf8(*bytes));
  // 102400 bytes is 100 × 1024, the limit named in the message.
  EXPECT_LE(bytes->size(), 102400u) << "templates above 100 kb are refused";
  EXPECT_NE(bytes->find("%TITLE%"), std::string::npos);
  EXPECT_NE(bytes->find("%ENCODING%"), std::string::npos);
  // The page gets the interface language, as the frame without a template.
  EXPECT_NE(bytes->find("<html lang=\"%LANGUAGE%\">"), std::string::npos);
  const std::size_t main_text = bytes->find("%MAINTEXT%");
  ASSERT_NE(main_text, std::string::npos);
  // The search starts one byte past the first %MAINTEXT%, so only a second copy can be found.
  EXPECT_EQ(bytes->find("%MAINTEXT%", main_text + 1), std::string::npos)
      << "a second placeholder would stay in every page as literal text";
}

// The stylesheet that the stylesheet setting can link: plain ASCII (it is
// read in whatever charset the page names), every block closed, and the
// parts of a converted page styled.
TEST(ShippedStyleSheet, IsWholeAndStylesWhatPagesHold) {
  // The stylesheet lies beside the default template in the same Templates folder.
  const auto bytes = ReadDataFile(kShipped / "Templates" / "vellicor.css");
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(std::all_of(bytes->begin(), bytes->end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  // Equal counts of "{" and "}" are taken as every block being closed.
  EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '{'),
            std::count(bytes->begin(), bytes->end(), '}'));
  // "pre {" and "a {" carry the brace, since a bare "pre" or "a" would match inside other words
  // and prove nothing.
  for (const char* selector : {"h1", "h2", "nav", "pre {", "table", "a {", "@media print"}) {
    EXPECT_NE(bytes->find(selector), std::string::npos) << selector;
  }
}

}  // namespace
}  // namespace vellicor

/*
 * Tests reading language files and choosing and loading a translation. SplitLines and KeyedLines
 * give line and key=value access, and LanguageFile checks the header and decodes values to UTF-8
 * with a code page chosen from its cp language id. The id helpers map locale names to ids and ids
 * to code pages. ScanLanguages lists the valid files of a Languages folder into a Localization and
 * may pick a Settings language from an installer id. LoadLanguage then fills the texts, tag and
 * translator credit from the chosen file, starting again from English each time, and
 * TranslatorLinkTarget and MakeTranslatorCredit decide what the credit shows and what it may open.
 */
#include "i18n/language_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/language_ids.h"
#include "i18n/translator_link.h"
#include "scratch_folder.h"
#include "text/keyed_lines.h"

namespace vellicor {
namespace {

using testing::ScratchFolder;

// A header that passes LanguageFile::IsValid, put in front of the files the folder tests write.
constexpr const char* kValidHeader = "program=tqv\r\nversion=3.0.0 build 057\r\n";

TEST(SplitLines, EndsLinesAtCrLfLoneCrAndLoneLf) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"empty", "", {}},
      {"one line without end", "a", {"a"}},
      {"final line end opens no line", "a\r\n", {"a"}},
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"lone LF", "a\nb\n", {"a", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty lines kept", "a\r\n\r\n\nb", {"a", "", "", "b"}},
      {"zero byte is ordinary", std::string("a\0b", 3), {std::string_view("a\0b", 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each of CR LF, lone CR and lone LF ends one line, and a final end adds no empty line; LF
    // then CR counts as two ends with an empty line between.
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(KeyedLines, FindsTheFirstLineBeginningWithKeyAndEquals) {
  const KeyedLines lines(
      "[Section]\nVersion=3.1\nversion=9\nprogram =tqv\n0010=ten\n001=one=1\nEMAIL=  a@b.c \n");
  EXPECT_EQ(lines.Find("version"), "3.1") << "letters without regard to case, first line wins";
  EXPECT_EQ(lines.Find("VERSION"), "3.1");
  EXPECT_EQ(lines.Find("program"), std::nullopt) << "a blank before '=' hides the key";
  EXPECT_EQ(lines.Find("001"), "one=1") << "the value is the rest of the line";
  EXPECT_EQ(lines.Find("0010"), "ten");
  EXPECT_EQ(lines.Find("email"), "  a@b.c ") << "Find does not trim";
  // A key matches the whole text before '=', never a prefix, so 00 finds neither 001 nor 0010, and
  // a line without '=' holds no key.
  EXPECT_EQ(lines.Find("[Section]"), std::nullopt);
  EXPECT_EQ(lines.Find("00"), std::nullopt);
}

TEST(KeyedLines, TrimsCodesUpToBlank) {
  // Every byte up to the blank, tabs, CR, zero and 0x1F included, is cut from both ends while
  // inner blanks stay; bytes above 0x7F are kept as they are.
  EXPECT_EQ(TrimControlAndBlank(std::string_view(" \t\0x y\x1f \r", 10)), "x y");
  EXPECT_EQ(TrimControlAndBlank("  "), "");
  EXPECT_EQ(TrimControlAndBlank("\xC3\xA9"), "\xC3\xA9");
}

TEST(LanguageFile, ValidWhenProgramAndVersionPass) {
  const struct {
    const char* name;
    std::string text;
    bool valid;
  } cases[] = {
      {"plain", "program=tqv\r\nversion=3\r\n", true},
      {"values trimmed", "program=  tqv \t\r\nversion= 3.0.0 build 057 \r\n", true},
      {"keys without regard to case", "PROGRAM=tqv\r\nVersion=3.1\r\n", true},
      {"comments and sections ignored", "; comment\r\n[Header]\r\nprogram=tqv\r\nversion=3\r\n",
       true},
      {"LF line ends", "program=tqv\nversion=3\n", true},
      {"CR line ends", "program=tqv\rversion=3\r", true},
      {"program in capitals", "program=TQV\r\nversion=3\r\n", false},
      {"other program", "program=tqvx\r\nversion=3\r\n", false},
      {"version of another generation", "program=tqv\r\nversion=2.9\r\n", false},
      {"empty version", "program=tqv\r\nversion=  \r\n", false},
      {"no version", "program=tqv\r\n", false},
      {"blank before equals", "program =tqv\r\nversion=3\r\n", false},
      {"only one line", "program=tqv version=3", false},
      {"empty", "", false},
      {"binary", std::string("\x00\xFF\xFE\x01program\x00=tqv\x80\x81", 18), false},
  };
  // The program value must match exactly after trimming, case included, and the version must
  // belong to the 3 generation: 3, 3.1 and 3.0.0 build 057 pass, and 2.9 fails. Both keys must sit
  // on lines of their own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LanguageFile(c.text).IsValid(), c.valid);
  }
}

TEST(LanguageFile, DecodesUtf8OrTheCodePageOfItsLanguageId) {
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;  // UTF-8
  } cases[] = {
      {"UTF-8 as it is", "cp=1049\r\n008=\xD0\x9F\xD1\x83\xD1\x81\xD0\xBA\r\n",
       "\xD0\x9F\xD1\x83\xD1\x81\xD0\xBA"},
      {"UTF-8 after a byte-order mark",
       "\xEF\xBB\xBF"
       "008=\xC3\xA9t\xC3\xA9\r\n",
       "\xC3\xA9t\xC3\xA9"},
      {"Windows-1251 for Russian", "cp=1049\r\n008=\xCF\xF3\xF1\xEA\r\n",
       "\xD0\x9F\xD1\x83\xD1\x81\xD0\xBA"},
      {"Windows-1250 for Polish", "cp=1045\r\n008=\xB3\xB9\r\n", "\xC5\x82\xC4\x85"},
      {"Shift-JIS for Japanese", "cp=1041\r\n008=\x95\xCF\x8A\xB7\r\n", "\xE5\xA4\x89\xE6\x8F\x9B"},
      {"a byte the code page lacks is U+FFFD", "cp=1032\r\n008=\xE1\xAA\xE2\r\n",
       "\xCE\xB1\xEF\xBF\xBD\xCE\xB2"},
      {"a lead byte cut off at the end is U+FFFD", "cp=1041\r\n008=\x95\xCF\x8A\r\n",
       "\xE5\xA4\x89\xEF\xBF\xBD"},
      {"Windows-1252 without cp", "008=\xE9t\xE9 \x80\r\n", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
      {"Windows-1252 for an unknown id", "cp=99999\r\n008=\xE9\r\n", "\xC3\xA9"},
      {"Windows-1252 for a cp that is no number", "cp=German\r\n008=\xE9\r\n", "\xC3\xA9"},
  };
  // Valid UTF-8 is taken as it is even when cp names a code page, and a byte-order mark is
  // skipped. Otherwise the cp id chooses the code page through AnsiCodePageOfLanguageId. Bytes
  // that code page lacks, or a cut-off lead byte, become U+FFFD, and a missing, unknown or
  // non-numeric cp falls back to Windows-1252.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LanguageFile(c.bytes).Value("008"), c.expected);
  }
}

TEST(WindowsLanguageIdOfLocale, MapsLocaleNamesToInstallerIds) {
  const struct {
    const char* locale;
    const char* id;
  } cases[] = {
      {"de_DE", "1031"},   {"de", "1031"},          {"de_AT", "3079"},
      {"de_BE", "1031"},   {"de_DE.UTF-8", "1031"}, {"de-DE", "1031"},
      {"fr_FR", "1036"},   {"fr_CA", "3084"},       {"pt_BR", "1046"},
      {"pt_PT", "2070"},   {"es_ES", "1034"},       {"en_GB", "2057"},
      {"nl_NL", "1043"},   {"it_IT", "1040"},       {"pl_PL", "1045"},
      {"cs_CZ", "1029"},   {"ga_IE", "2108"},       {"mt_MT", "1082"},
      {"ru_RU", "1049"},   {"uk_UA", "1058"},       {"tr_TR", "1055"},
      {"zh_CN", "2052"},   {"zh_TW", "1028"},       {"zh-Hant-HK", "3076"},
      {"zh-Hant", "1028"}, {"ja_JP", "1041"},       {"ko_KR", "1042"},
      {"sr_RS", "3098"},   {"sr_RS@latin", "2074"}, {"sr-Latn-RS", "2074"},
      {"C", ""},           {"POSIX", ""},           {"", ""},
      {"xx_YY", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // Either a hyphen or an underscore separates language and region, an encoding suffix is
    // ignored, and the region or script picks among the ids of one language. An unknown region
    // falls back to the language's own id, so de_BE gives the de id, while C, POSIX, empty and
    // unknown languages give an empty string.
    EXPECT_EQ(WindowsLanguageIdOfLocale(c.locale), c.id);
  }
}

TEST(WindowsLanguageIdOfLocale, KnowsEveryLanguageOfTheEuropeanUnion) {
  for (const char* language :
       {"bg", "cs", "da", "de", "el", "en", "es", "et", "fi", "fr", "ga", "hr",
        "hu", "it", "lt", "lv", "mt", "nl", "pl", "pt", "ro", "sk", "sl", "sv"}) {
    // Each of these two-letter codes must map to some id, not to the empty string.
    EXPECT_NE(WindowsLanguageIdOfLocale(language), "") << language;
  }
}

TEST(AnsiCodePageOfLanguageId, FollowsTheLanguageAndRegion) {
  const struct {
    int id;
    int code_page;
  } cases[] = {
      {1033, 1252}, {1031, 1252}, {1029, 1250},  {1049, 1251}, {1058, 1251}, {1032, 1253},
      {1055, 1254}, {1037, 1255}, {1025, 1256},  {1061, 1257}, {1066, 1258}, {1054, 874},
      {1041, 932},  {2052, 936},  {1042, 949},   {1028, 950},  {1050, 1250}, {2074, 1250},
      {3098, 1251}, {0, 1252},    {99999, 1252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Language ids missing from the table, such as 0 and 99999, give 1252, the same fallback
    // LanguageFile uses.
    EXPECT_EQ(AnsiCodePageOfLanguageId(c.id), c.code_page);
  }
}

// A Languages folder in a temporary folder, with a settings record.
struct LanguageFolder {
  ScratchFolder temp;
  // dir is initialised after temp because members start in declaration order; swapping the two
  // would read temp before it exists.
  std::filesystem::path dir = temp.path() / "Languages";
  Settings settings;
  Localization localization;

  LanguageFolder() { std::filesystem::create_directories(dir); }
  void Write(const std::string& name, std::string_view bytes) const {
    // Written through temp, so name is relative to the Languages folder.
    temp.Write(std::filesystem::path("Languages") / name, bytes);
  }
};

TEST(ScanLanguages, ListsValidFilesInNameOrderWithTheirCaptions) {
  LanguageFolder f;
  f.Write("deutsch.lng", std::string(kValidHeader) + "lang=German\r\n");
  f.Write("Francais.lng", std::string(kValidHeader) + "LANG=  French \r\n");
  f.Write("Espanol.lng", kValidHeader);
  f.Write("Broken.lng", "program=tqv\r\nversion=2\r\n");
  f.Write("Empty.lng", "");
  f.Write("Readme.txt", kValidHeader);
  std::filesystem::create_directories(f.dir / "Folder.lng");

  // Only regular .lng files that pass IsValid are listed, in name order without regard to case,
  // after the built-in English row; a caption adds the trimmed lang value after ' - ' when there
  // is one.
  EXPECT_TRUE(ScanLanguages(f.localization, f.settings, f.dir, ""));
  EXPECT_EQ(f.localization.language_names,
            (std::vector<std::string>{"English (internal)", "deutsch", "Espanol", "Francais"}));
  EXPECT_EQ(f.localization.language_captions,
            (std::vector<std::string>{"English (internal)", "deutsch - German", "Espanol",
                                      "Francais - French"}));
  EXPECT_EQ(f.settings.Language, "English (internal)") << "no installer id, no choice";
}

TEST(ScanLanguages, ChoosesTheLastFileCarryingTheInstallerId) {
  LanguageFolder f;
  f.Write("Austrian.lng", std::string(kValidHeader) + "cp=1031\r\n");
  f.Write("Deutsch.lng", std::string(kValidHeader) + "cp= 1031 \r\n");
  f.Write("Zulu.lng", "program=tqv\r\nversion=1\r\ncp=1031\r\n");  // invalid: never chosen
  f.Write("Francais.lng", std::string(kValidHeader) + "cp=1036\r\n");

  // Austrian and Deutsch both carry 1031, the cp value being trimmed; the later one in name order,
  // Deutsch, wins, and the invalid Zulu never counts.
  ScanLanguages(f.localization, f.settings, f.dir, "1031");
  EXPECT_EQ(f.settings.Language, "Deutsch");

  f.settings.Language = "English (internal)";
  // 01031 is compared as text, so no file matches and Language is left as it was set.
  ScanLanguages(f.localization, f.settings, f.dir, "01031");
  EXPECT_EQ(f.settings.Language, "English (internal)") << "the id must match exactly";
  // English plus the three valid files: the scan rebuilds the lists instead of appending to them.
  EXPECT_EQ(f.localization.language_names.size(), 4u) << "a second scan does not add rows twice";
}

TEST(ScanLanguages, MissingOrEmptyFolderLeavesOnlyEnglish) {
  LanguageFolder f;
  // An empty folder and a missing one both return false; the lists still hold the English row.
  EXPECT_FALSE(ScanLanguages(f.localization, f.settings, f.dir, "1031"));
  EXPECT_FALSE(ScanLanguages(f.localization, f.settings, f.temp.path() / "nowhere", "1031"));
  EXPECT_EQ(f.localization.language_names, std::vector<std::string>{"English (internal)"});
  EXPECT_EQ(f.localization.language_captions, std::vector<std::string>{"English (internal)"});
}

TEST(LoadLanguage, TakesTextsAndCreditFromAValidFile) {
  LanguageFolder f;
  // The name and email values are trimmed; 008 is blank, 7 has no zero padding, and 400 lies past
  // the table, each tested below.
  f.Write("Deutsch.lng", std::string(kValidHeader) +
                             "name= Vellicor team \r\nemail=translations@vellicor.org\r\n"
                             "007=Optionen...\r\n008=   \r\n7=Sieben\r\n"
                             "027=N\xC3\xA4"
                             "chster Tipp\r\n101=\"$\" ist schon da.\r\n"
                             "115=Extra\r\n130=Letzter\r\n399=Zuletzt\r\n400=Zu viel\r\n");
  f.settings.Language = "Deutsch";
  EXPECT_TRUE(LoadLanguage(f.localization, f.settings, f.dir));
  const InterfaceTexts& texts = f.localization.texts;
  EXPECT_EQ(texts[Text::kOptions], "Optionen...");
  EXPECT_EQ(texts[Text::kStartConversion], "Start Conversion") << "an empty value keeps English";
  EXPECT_EQ(texts[Text::kShowNextTip],
            "N\xC3\xA4"
            "chster Tipp");
  EXPECT_EQ(texts[Text::kTargetExistsQuestion], "\"$\" ist schon da.");
  // Texts the file does not name keep their English.
  EXPECT_EQ(texts[Text::kExit], "Exit");
  EXPECT_EQ(texts.Get(115), "Extra");
  EXPECT_EQ(texts.Get(130), "Letzter");
  EXPECT_EQ(texts.Get(399), "Zuletzt");
  // Numbers up to 399 are taken from the file; 400 is not.
  EXPECT_EQ(texts.Get(400), "");
  EXPECT_EQ(f.localization.translator_name, "Vellicor team");
  EXPECT_EQ(f.localization.translator_email, "translations@vellicor.org");
  EXPECT_EQ(f.settings.Language, "Deutsch");
}

TEST(LoadLanguage, GivesTheLanguageTagOfTheTextsShown) {
  LanguageFolder f;
  f.Write("Deutsch.lng", std::string(kValidHeader) + "cp= 1031 \r\n");
  f.Write("Brasil.lng", std::string(kValidHeader) + "cp=1046\r\n");
  f.Write("Klingon.lng", std::string(kValidHeader) + "cp=9999\r\n");
  f.Write("Plain.lng", std::string(kValidHeader));
  const struct {
    const char* language;
    const char* tag;
  } cases[] = {
      {"English (internal)", "en"},
      {"Deutsch", "de"},
      {"Brasil", "pt-BR"},
      {"Klingon", ""},
      {"Plain", ""},
      {"Missing", "en"},  // falls back to English
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    f.settings.Language = c.language;
    LoadLanguage(f.localization, f.settings, f.dir);
    // The tag follows the file's cp id: English gives en, 1031 gives de and 1046 gives pt-BR. An
    // unknown or missing cp gives an empty tag, and a missing file falls back to English and en.
    EXPECT_EQ(f.localization.language_tag, c.tag);
    // InterfaceLanguageTag gets the same answer from the name and folder alone, without a
    // Localization.
    EXPECT_EQ(InterfaceLanguageTag(c.language, f.dir), c.tag);
  }
}

TEST(LoadLanguage, StartsEveryLoadFromTheEnglishTexts) {
  LanguageFolder f;
  f.Write("Deutsch.lng", std::string(kValidHeader) + "name=A\r\n008=Starten\r\n009=Stopp\r\n");
  f.Write("Francais.lng", std::string(kValidHeader) + "008=D\xC3\xA9marrer\r\n");
  f.settings.Language = "Deutsch";
  LoadLanguage(f.localization, f.settings, f.dir);
  f.settings.Language = "Francais";
  // Loading Francais after Deutsch must clear Deutsch's 009 text and its translator name, since
  // Francais sets neither.
  EXPECT_TRUE(LoadLanguage(f.localization, f.settings, f.dir));
  EXPECT_EQ(f.localization.texts[Text::kStartConversion], "D\xC3\xA9marrer");
  EXPECT_EQ(f.localization.texts[Text::kStopConversion], "Stop Conversion");
  EXPECT_EQ(f.localization.translator_name, "");

  f.settings.Language = "English (internal)";
  // English needs no file, so LoadLanguage returns false yet still restores the English texts.
  EXPECT_FALSE(LoadLanguage(f.localization, f.settings, f.dir));
  EXPECT_EQ(f.localization.texts[Text::kStartConversion], "Start Conversion");
}

TEST(LoadLanguage, FallsBackToEnglish) {
  const struct {
    const char* name;
    const char* language;
    const char* language_after;
  } cases[] = {
      {"missing file switches to English", "Klingon", "English (internal)"},
      {"invalid file keeps its name", "Invalid", "Invalid"},
      {"file without lines keeps its name", "Empty", "Empty"},
      {"a folder is unreadable", "Folder", "English (internal)"},
      {"empty name", "", "English (internal)"},
      {"a name climbing out of the folder", "../Outside", "English (internal)"},
      {"an absolute path", "/tmp/Outside", "English (internal)"},
      {"a backslash path", "..\\Outside", "English (internal)"},
      {"English in other letter case is a file name", "english (internal)", "English (internal)"},
  };
  LanguageFolder f;
  f.Write("Invalid.lng", "program=tqv\r\nversion=4\r\n008=Nein\r\nname=X\r\n");
  f.Write("Empty.lng", "");
  f.temp.Write("Outside.lng", std::string(kValidHeader) + "008=Outside\r\n");
  std::filesystem::create_directories(f.dir / "Folder.lng");
  // Every case starts from left-over state, so the checks prove that each failing load resets the
  // texts and the translator name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.localization.texts.Set(8, "left over");
    f.localization.translator_name = "left over";
    f.settings.Language = c.language;
    EXPECT_FALSE(LoadLanguage(f.localization, f.settings, f.dir));
    // A missing file, a folder, or a name that leaves the folder through .., an absolute path or a
    // backslash path makes Language the built-in English. An invalid or empty file keeps its name
    // while English texts are shown, and English in other letter case counts as the name of a
    // missing file.
    EXPECT_EQ(f.settings.Language, c.language_after);
    EXPECT_EQ(f.localization.texts[Text::kStartConversion], "Start Conversion");
    EXPECT_EQ(f.localization.translator_name, "");
  }
}

TEST(LoadLanguage, SurvivesHostileFiles) {
  const std::string header = kValidHeader;
  const std::string megabyte(1 << 20, 'x');
  std::string many_lines = header;
  for (int i = 0; i < 100000; ++i) many_lines += "; filler line " + std::to_string(i) + "\n";
  many_lines += "008=Last line\n";
  std::string binary;
  // 4096 bytes stepping through byte values by 37 at a time.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
  const struct {
    const char* name;
    std::string bytes;
    bool loads;
    std::string start_text;
  } cases[] = {
      {"LF-only line ends", "program=tqv\nversion=3\n008=Los\n009=Halt\n", true, "Los"},
      {"CR-only line ends", "program=tqv\rversion=3\r008=Los\r009=Halt\r", true, "Los"},
      {"one line", "program=tqv", false, "Start Conversion"},
      {"binary", binary, false, "Start Conversion"},
      {"header after binary", binary + "\n" + header + "008=Los\n", true, "Los"},
      {"a megabyte value", header + "008=" + megabyte + "\r\n", true, megabyte},
      {"100,000 lines", many_lines, true, "Last line"},
      {"blank in the key", header + "008 =Los\r\n 008=Los\r\n", true, "Start Conversion"},
  };
  // A header preceded by binary still loads, since keys are found on any line; a blank before '='
  // or before the key hides it, so 008 keeps English.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so one case's Test.lng never meets the next.
    LanguageFolder f;
    f.Write("Test.lng", c.bytes);
    f.settings.Language = "Test";
    EXPECT_EQ(LoadLanguage(f.localization, f.settings, f.dir), c.loads);
    EXPECT_EQ(f.localization.texts[Text::kStartConversion], c.start_text);
  }
}

TEST(LoadLanguage, KeepsMarkupAndPathsInTheCreditAsPlainText) {
  LanguageFolder f;
  f.Write("Test.lng", std::string(kValidHeader) +
                          "name=<b>Team</b><script>x()</script>\r\nemail=/usr/bin/xterm\r\n");
  f.settings.Language = "Test";
  ASSERT_TRUE(LoadLanguage(f.localization, f.settings, f.dir));
  // The name is stored verbatim, markup included.
  EXPECT_EQ(f.localization.translator_name, "<b>Team</b><script>x()</script>");
  const TranslatorCredit credit = MakeTranslatorCredit(
      f.settings.Language, f.localization.translator_name, f.localization.translator_email);
  // MakeTranslatorCredit shows the name as plain text and gives no link for a path address.
  EXPECT_TRUE(credit.visible);
  EXPECT_EQ(credit.text, "<b>Team</b><script>x()</script>");
  EXPECT_EQ(credit.link, std::nullopt) << "a program path is never opened";
}

TEST(TranslatorLinkTarget, OpensOnlyWebAndMailAddresses) {
  const struct {
    const char* address;
    std::optional<std::string> target;
  } cases[] = {
      {"translations@vellicor.org", "mailto:translations@vellicor.org?subject=Vellicor"},
      {"mailto:team@example.org", "mailto:team@example.org?subject=Vellicor"},
      {"first.last+tag@mail.example.de", "mailto:first.last+tag@mail.example.de?subject=Vellicor"},
      {"http://example.org/team", "http://example.org/team"},
      {"HTTPS://example.org/?lang=de&x=1", "HTTPS://example.org/?lang=de&x=1"},
      {"www.example.org", "http://www.example.org"},
      {"https://example.org/~team@home", "https://example.org/~team@home"},
      {"a@b.c?cc=everyone@example.org", std::nullopt},
      {"a@b.c&body=x", std::nullopt},
      {"a@b.c,c@d.e", std::nullopt},
      {"a b@c.d", std::nullopt},
      {"@example.org", std::nullopt},
      {"team@", std::nullopt},
      {"team@.org", std::nullopt},
      {"/usr/bin/xterm", std::nullopt},
      {"C:\\Windows\\System32\\cmd.exe", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"ftp://example.org", std::nullopt},
      {"example.org", std::nullopt},
      {"http://", std::nullopt},
      {"http:///etc/passwd", std::nullopt},
      {"http://example.org/a b", std::nullopt},
      {"http://example.org/\"><script>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(TranslatorLinkTarget(c.address), c.target);
  }
}

TEST(MakeTranslatorCredit, ShowsNameOrAddressAndLinksOnlyASafeAddress) {
  const struct {
    const char* name;
    const char* translator;
    const char* address;
    bool visible;
    const char* text;
    std::optional<std::string> link;
  } cases[] = {
      {"nobody", "", "", false, "", std::nullopt},
      {"name and mail", "Team", "t@example.org", true, "Team",
       "mailto:t@example.org?subject=Vellicor"},
      {"name only", "Team", "", true, "Team", std::nullopt},
      {"web address only", "", "www.example.org", true, "www.example.org",
       "http://www.example.org"},
      {"name and unsafe address", "Team", "file:///bin/sh", true, "Team", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The label is built from the language name, and the shown text is the translator name, or the
    // address when no name is given. The link matches what TranslatorLinkTarget accepts and is
    // absent when it rejects the address.
    const TranslatorCredit credit = MakeTranslatorCredit("Deutsch", c.translator, c.address);
    EXPECT_EQ(credit.visible, c.visible);
    if (!c.visible) continue;
    EXPECT_EQ(credit.label, "Deutsch Translation by:");
    EXPECT_EQ(credit.text, c.text);
    EXPECT_EQ(credit.link, c.link);
  }
}

}  // namespace
}  // namespace vellicor

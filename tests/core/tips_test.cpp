/*
 * Tests for the tip window. ShowNextTip reads tips.tps from the program folder into a TipStore on
 * first use, raises Settings::NumberTips and returns the text of the next numbered tip; LoadTips
 * only fills the store. The fixture keeps one folder, store and settings for each test, so the
 * counter and the loaded store carry over between its calls. The cases fix the counter's wrap,
 * which lines count, how line ends and encodings are read, and what is reported for missing,
 * unreadable and near-empty files.
 */
#include "i18n/tips.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "scratch_folder.h"

namespace vellicor {
namespace {

using testing::ScratchFolder;

// A program folder with a tips file, the store and the counter.
struct TipsFixture {
  ScratchFolder program;
  TipStore store;
  Settings settings;

  explicit TipsFixture(std::string_view tips_file) { program.Write("tips.tps", tips_file); }
  TipsFixture() = default;

  // Each call must leave tips enabled. A result that leaves the box unchanged comes back as
  // "<unchanged>", so it compares like a tip.
  std::string Next() {
    const TipWindowUpdate update = ShowNextTip(store, settings, program.path());
    EXPECT_FALSE(update.disable_tips);
    return update.tip_text.value_or("<unchanged>");
  }
  std::vector<std::string> Next(int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) shown.push_back(Next());
    return shown;
  }
};

using Shown = std::vector<std::string>;

// The counter starts at 1 and is raised before the lookup, so the first tip is 002. On reaching
// the line count, 6 here, it goes back to 1: 2, 3, 4, 5, then 6 becomes 1, then 2, 3, leaving 3.
TEST(ShowNextTip, StartsAfterTheCounterAndWrapsBeforeTheLineCount) {
  TipsFixture f("000=Tips\r\n001=one\r\n002=two\r\n003=three\r\n004=four\r\n005=five\r\n");
  EXPECT_EQ(f.Next(7), (Shown{"two", "three", "four", "five", "one", "two", "three"}));
  EXPECT_EQ(f.settings.NumberTips, 3);
  EXPECT_EQ(f.store.LineCount(), 6u);
}

// INT_MAX and INT_MIN are the ends of the int range, where the counter cannot be raised further.
// Like 0 and -7, every case shows tip 001 first.
TEST(ShowNextTip, CounterBeyondOrBelowTheTipsRestartsAtOne) {
  const struct {
    const char* name;
    int counter;
  } cases[] = {{"saved beyond the file", 5},
               {"largest int", INT_MAX},
               {"zero", 0},
               {"negative", -7},
               {"smallest int", INT_MIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TipsFixture f("000=never shown\n001=one\n002=two\n003=three\n");
    f.settings.NumberTips = c.counter;
    EXPECT_EQ(f.Next(2), (Shown{"one", "two"}));
  }
}

TEST(ShowNextTip, SkipsNumbersWithoutTipsAndIgnoresLinesBeforeTheSection) {
  TipsFixture f(
      "Vellicor tips\r\n; a comment\r\n000=\r\n001=one\r\n\r\n; comment in the section\r\n"
      "003=three\r\n005=\r\n006=six\r\n");
  // Section: 000, 001, blank, comment, 003, 005, 006 -> seven lines, numbers 1 to 6.
  EXPECT_EQ(f.store.LineCount(), 0u);
  // The store was still empty before this first call. From 1 the counter skips 2 for 3. Then 4 has
  // no line and 5 has an empty tip, so it stops at 6. Then 7 equals the seven section lines and
  // wraps to 1. Then 2 is skipped again for 3.
  EXPECT_EQ(f.Next(4), (Shown{"three", "six", "one", "three"}));
  EXPECT_EQ(f.store.LineCount(), 7u);
}

TEST(ShowNextTip, TurnsTripleAmpersandsIntoLineBreaks) {
  TipsFixture f("000=\n001=First.&&&Second.\n002=a&&&&b &&c&&&\n");
  // Only whole runs of three ampersands are replaced, leftmost first: "&&&&" keeps its fourth "&"
  // and "&&" stays. With three lines the first call shows 002 and the second wraps to 001.
  EXPECT_EQ(f.Next(2), (Shown{"a\r\n&b &&c\r\n", "First.\r\nSecond."}));
}

// With the byte-order mark the 000= line is still found behind it, and the Windows-1252 byte comes
// back as UTF-8.
TEST(ShowNextTip, ReadsEveryLineEndAndWindows1252) {
  const struct {
    const char* name;
    std::string file;
    std::string second_tip;
  } cases[] = {
      {"LF", "000=\n001=a\n002=b\n", "a"},
      {"CR", "000=\r001=a\r002=b\r", "a"},
      {"mixed", "000=\r\n001=a\n002=b\r", "a"},
      {"Windows-1252", "000=\r\n001=caf\xE9\r\n002=b\r\n", "caf\xC3\xA9"},
      {"UTF-8 with byte-order mark",
       "\xEF\xBB\xBF"
       "000=\n001=caf\xC3\xA9\n002=b\n",
       "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TipsFixture f(c.file);
    EXPECT_EQ(f.Next(2), (Shown{"b", c.second_tip}));
  }
}

TEST(ShowNextTip, ReachesFourDigitNumbersInALongSection) {
  std::string file = "000=\n";
  for (int i = 1; i <= 1001; ++i) file += (i == 1000 ? "1000=thousand\n" : "filler\n");
  TipsFixture f(file);
  f.settings.NumberTips = 998;
  EXPECT_EQ(f.Next(2), (Shown{"thousand", "thousand"}));
}

// When no line yields a tip, one full round ends with kNoTipsInFile instead of looping. The binary
// case mixes zero bytes, high bytes and a lone CR.
TEST(ShowNextTip, EndsAfterOneRoundWhenNoLineCarriesATip) {
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"only the section line and a comment", "000=Tips\n; nothing yet\n"},
      {"no section line, last line no tip", "title\nsomething\nlast line\n"},
      {"empty tips", "000=x\n001=\n002=\n"},
      {"binary", std::string("\x00\x01\x02\r\x80\xFF\n\xFE\x00=\n\x01", 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TipsFixture f(c.file);
    EXPECT_EQ(f.Next(2), (Shown{std::string(kNoTipsInFile), std::string(kNoTipsInFile)}));
  }
}

TEST(ShowNextTip, WithoutASectionLineKeepsOnlyTheLastLine) {
  // With no 000= line only the last line is kept, so the earlier "002=" is never seen and 001
  // shows on every call.
  TipsFixture f("title\n002=not in the store\n001=last\n");
  EXPECT_EQ(f.Next(2), (Shown{"last", "last"}));
  EXPECT_EQ(f.store.LineCount(), 1u);
}

TEST(ShowNextTip, HandlesLongFilesAndLongTips) {
  const std::string megabyte(1 << 20, 'y');
  std::string file = "000=\n";
  // The 99,999 comment lines put the tip at 100000, one below the line count of 100001, so the
  // first call searches all the way from 1.
  for (int i = 1; i < 100000; ++i) file += "; filler\n";
  file += "100000=" + megabyte + "\n";
  TipsFixture f(file);
  EXPECT_EQ(f.Next(), megabyte);
  EXPECT_EQ(f.settings.NumberTips, 100000);
}

TEST(LoadTips, MissingFileDisablesTheTips) {
  TipsFixture f;
  const TipWindowUpdate update = ShowNextTip(f.store, f.settings, f.program.path());
  // A missing file also sets disable_tips, and the store stays unfilled.
  EXPECT_EQ(update.tip_text, "File 'Tips.tps' not Found!");
  EXPECT_TRUE(update.disable_tips);
  EXPECT_FALSE(f.store.IsFilled());
}

TEST(LoadTips, UnreadableFileReportsAndTriesAgainNextTime) {
  TipsFixture f;
  // A folder in place of the file cannot be read. Unlike a missing file, this keeps tips enabled
  // and the store empty, so the next call reads the file again.
  std::filesystem::create_directories(f.program.path() / "tips.tps");
  TipWindowUpdate update = ShowNextTip(f.store, f.settings, f.program.path());
  EXPECT_EQ(update.tip_text, "File \"Tips.tps\" not Found!");
  EXPECT_FALSE(update.disable_tips);

  std::filesystem::remove(f.program.path() / "tips.tps");
  f.program.Write("tips.tps", "000=\n001=one\n002=two\n");
  EXPECT_EQ(f.Next(), "two");
}

TEST(LoadTips, FileOfAtMostOneLineLeavesTheBoxAndStoreAsTheyAre) {
  // Zero or one line counts as nothing to show: no text, no disabling, no fill, and the counter
  // keeps its starting 1.
  for (const char* file : {"", "000=", "001=only\r\n"}) {
    SCOPED_TRACE(file);
    TipsFixture f(file);
    const TipWindowUpdate update = ShowNextTip(f.store, f.settings, f.program.path());
    EXPECT_EQ(update.tip_text, std::nullopt);
    EXPECT_FALSE(update.disable_tips);
    EXPECT_FALSE(f.store.IsFilled());
    EXPECT_EQ(f.settings.NumberTips, 1);
  }
}

TEST(LoadTips, LoadsOnceAndKeepsTheStoreForTheRun) {
  TipsFixture f("000=\n001=one\n002=two\n");
  // A successful load returns no text. The second LoadTips finds the store filled and does not
  // read the changed file.
  EXPECT_EQ(LoadTips(f.store, f.program.path()).tip_text, std::nullopt);
  f.program.Write("tips.tps", "000=\n001=changed\n002=changed\n");
  EXPECT_EQ(LoadTips(f.store, f.program.path()).tip_text, std::nullopt);
  EXPECT_EQ(f.Next(2), (Shown{"two", "one"}));
}

}  // namespace
}  // namespace vellicor

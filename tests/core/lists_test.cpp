/*
 * Tests the engine's list stages. These are the line tests IsBulletLine and IsOrderedItem,
 * unordered and ordered list detection, the two list builders, TransformToList, and how
 * ConvertText uses them in Text Block mode. Each table test runs its rows through one function
 * under SCOPED_TRACE, so a failure names its row. EngineFixture supplies the settings and the tag
 * set, and SetFlavour(1) switches to lower-case tags. Expected strings pin the exact bytes,
 * including the CR LF after each tag and whether a final line end survives. The last test uses
 * multi-megabyte inputs and checks only sizes and ends.
 */
#include "engine/lists.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/convert.h"
#include "engine_test_support.h"
#include "repeat_text.h"

namespace vellicor {
namespace {

using namespace std::string_literals;
using testing::EngineFixture;
using testing::Repeat;

// The bullet of code 149 as the engine sees it: U+2022 in UTF-8.
const std::string kDot = "\xE2\x80\xA2";

// One table row: a name for the trace, the input text and the exact output expected from it.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

// A bullet counts only when a blank, ')' or '.' follows it. A letter, a TAB, nothing at all, a
// different marker or the first two bytes of the UTF-8 bullet all fail, while a CR LF later in the
// line does not matter.
TEST(IsBulletLine, NeedsTheBulletAndASeparatorAfterIt) {
  struct Case {
    std::string rest;
    std::string bullet;
    bool expected;
  };
  // rest is the line from its first byte; bullet is the marker being looked for.
  const Case cases[] = {
      {kDot + " a", kDot, true},   {kDot + ")a", kDot, true},
      {kDot + ".", kDot, true},    {kDot + "a", kDot, false},
      {kDot, kDot, false},          // the bullet alone is too short
      {"\xE2\x80 a", kDot, false},  // a cut-off bullet is no bullet
      {"* x\r\n", "*", true},      {"*x", "*", false},
      {"*\tx", "*", false},  // a TAB is not a blank
      {"- x", "*", false},         {"", "-", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    EXPECT_EQ(IsBulletLine(c.rest, c.bullet), c.expected);
  }
}

// run is the count of items already accepted. With run 0 only "1" passes, with run 1 only "2", and
// from run 2 on any digits pass. In every case the digits need a '.', ')' or blank after them, so
// "123", "12a." and "4\r\n5." fail.
TEST(IsOrderedItem, FirstTwoItemsAreOneAndTwoThenAnyNumber) {
  struct Case {
    const char* rest;
    int run;
    bool expected;
  };
  const Case cases[] = {
      {"1. a", 0, true},  {"1)a", 0, true},    {"1 a", 0, true},      {"1", 0, false},
      {"2. a", 0, false}, {"10. a", 0, false}, {"1-a", 0, false},     {"2. b", 1, true},
      {"1. b", 1, false}, {"7) c", 2, true},   {"10. c", 5, true},    {"3 ", 2, true},
      {"123", 2, false},  {"12a.", 2, false},  {"4\r\n5.", 2, false},
  };
  for (const auto& c : cases) {
    // The same text passes or fails depending on run, so the trace shows both.
    SCOPED_TRACE(std::string(c.rest) + " run " + std::to_string(c.run));
    EXPECT_EQ(IsOrderedItem(c.rest, c.run), c.expected);
  }
}

TEST(DetectUnorderedLists, GroupsOfBulletLinesBecomeLists) {
  // The s suffix keeps the NUL and the byte after it in the string; a plain literal would end at
  // the NUL. Items lose every leading bullet, '*', '-' and blank but keep a ')', as "<LI>) b</LI>"
  // shows.
  const TextCase cases[] = {
      {"two bullet lines", kDot + " first\r\n" + kDot + " second",
       "<UL>\r\n<LI>first</LI>\r\n<LI>second</LI>\r\n</UL>\r\n"},
      {"one bullet line stays", "x\r\n" + kDot + " alone\r\ny", "x\r\n" + kDot + " alone\r\ny"},
      {"bullet glued to a letter is no list line", kDot + "a\r\n" + kDot + "b",
       kDot + "a\r\n" + kDot + "b"},
      {"star lines need By42", "* a\r\n* b\r\n", "* a\r\n* b\r\n"},
      {"text around the list stays", "intro\r\n" + kDot + " a\r\n" + kDot + " b\r\nafter\r\n",
       "intro\r\n<UL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</UL>\r\nafter\r\n"},
      {"empty lines inside one list are dropped",
       kDot + " a\r\n\r\n\r\n" + kDot + " b\r\n\r\nafter",
       "<UL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</UL>\r\nafter"},
      {"empty line between one bullet line and the next still makes a list",
       kDot + " a\r\n\r\n" + kDot + " b\r\n", "<UL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</UL>\r\n"},
      {"a list ended by an empty line leaves the last line of the text outside",
       kDot + " a\r\n" + kDot + " b\r\n\r\n" + kDot + " c",
       "<UL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</UL>\r\n" + kDot + " c"},
      {"every leading marker goes, ) stays", kDot + " * - a\r\n" + kDot + ") b",
       "<UL>\r\n<LI>a</LI>\r\n<LI>) b</LI>\r\n</UL>\r\n"},
      {"lone CR and NUL bytes pass through", "\r" + kDot + " a\r\n\0\xff"s,
       "\r" + kDot + " a\r\n\0\xff"s},
      {"empty text", "", ""},
  };
  // One fixture serves every row because no row changes it.
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectUnorderedLists(c.input, f.settings, f.run.Tags), c.expected);
  }
}

TEST(DetectUnorderedLists, RunsOnePassPerEnabledBulletInOrder) {
  EngineFixture f;
  // Flavour 1 writes lower-case tags.
  f.SetFlavour(1);
  // With By42 and By45 set and By149 left on, each enabled pass makes its own list in the order
  // bullet, '-', '*'. The '-' pass strips the sign of "-5" but keeps the digits.
  f.settings.By42 = true;
  f.settings.By45 = true;
  const std::string text = kDot + " a\r\n" + kDot + " b\r\n- c\r\n- -5 degrees\r\n* x\r\n* y";
  EXPECT_EQ(DetectUnorderedLists(text, f.settings, f.run.Tags),
            "<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>\r\n"
            "<ul>\r\n<li>c</li>\r\n<li>5 degrees</li>\r\n</ul>\r\n"
            "<ul>\r\n<li>x</li>\r\n<li>y</li>\r\n</ul>\r\n");

  // With By149 cleared, no pass takes the bullet lines, so the text comes back unchanged.
  f.settings.By149 = false;
  f.settings.By42 = false;
  EXPECT_EQ(DetectUnorderedLists(kDot + " a\r\n" + kDot + " b", f.settings, f.run.Tags),
            kDot + " a\r\n" + kDot + " b");
}

// A list needs a first item numbered 1 and a second numbered 2, after which any number passes. A
// single numbered line, an empty line or a failing line ends it, and everything after stays as
// text.
TEST(DetectOrderedLists, NumberedGroupsStartingAtOneBecomeLists) {
  const TextCase cases[] = {
      {"one two three", "1. a\r\n2. b\r\n3. c",
       "<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n<LI>c</LI>\r\n</OL>\r\n"},
      {"no line one, no list", "2. a\r\n3. b", "2. a\r\n3. b"},
      {"later numbers need not follow", "1) a\r\n2) b\r\n7. c\r\n10 d",
       "<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n<LI>c</LI>\r\n<LI>d</LI>\r\n</OL>\r\n"},
      {"an empty line ends the list; a new one must start at one", "1. a\r\n2. b\r\n\r\n3. c",
       "<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</OL>\r\n\r\n3. c"},
      {"a list at the end after an earlier empty line", "x\r\n\r\n1. a\r\n2. b",
       "x\r\n\r\n<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</OL>\r\n"},
      {"a one-character last line stays outside", "1. a\r\n2. b\r\nx",
       "<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</OL>\r\nx"},
      // Leading digits, ".", ")", "-" and blanks all go, so '-5 degrees'
      // keeps only 'degrees'.
      {"item prefixes are stripped", "1. -5 degrees\r\n2.b\r\n",
       "<OL>\r\n<LI>degrees</LI>\r\n<LI>b</LI>\r\n</OL>\r\n"},
      {"a single numbered line stays", "1. a\r\nb\r\n2. c", "1. a\r\nb\r\n2. c"},
      {"a digit line that fails the test ends the list", "1. a\r\n2. b\r\n3x\r\n4. d",
       "<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</OL>\r\n3x\r\n4. d"},
      {"empty text", "", ""},
  };
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectOrderedLists(c.input, f.run.Tags), c.expected);
  }
}

// Both builders strip "1." / "2)" and '*' / '-' markers alike, drop empty lines and end with CR LF
// after the closing tag.
TEST(BuildLists, WriteTheTagsOfTheFlavour) {
  EngineFixture f;
  f.SetFlavour(1);
  EXPECT_EQ(BuildOrderedList("1. a\r\n2) b\r\n", f.run.Tags),
            "<ol>\r\n<li>a</li>\r\n<li>b</li>\r\n</ol>\r\n");
  EXPECT_EQ(BuildUnorderedList("* a\r\n\r\n\r\n- b", f.run.Tags),
            "<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>\r\n");
}

// transform_to 3 gives <OL> and 2 gives <UL>. Every line becomes an item with no marker stripped,
// and no CR LF follows the closing tag. Only an empty first line is kept, as an empty item; later
// empty lines are dropped, and empty text gives just the two tags.
TEST(TransformToList, EveryLineBecomesAnItem) {
  struct Case {
    const char* name;
    std::string input;
    int transform_to;
    std::string expected;
  };
  const Case cases[] = {
      {"ordered, empty line dropped", "apple\r\n\r\npear", 3,
       "<OL>\r\n<LI>apple</LI>\r\n<LI>pear</LI>\r\n</OL>"},
      {"unordered, nothing stripped", kDot + " a\r\n1. b\r\n", 2,
       "<UL>\r\n<LI>" + kDot + " a</LI>\r\n<LI>1. b</LI>\r\n</UL>"},
      {"empty first line gives an empty item", "\r\n\r\n\r\na", 2,
       "<UL>\r\n<LI></LI>\r\n<LI>a</LI>\r\n</UL>"},
      {"empty text", "", 2, "<UL>\r\n</UL>"},
  };
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TransformToList(c.input, c.transform_to, f.run.Tags), c.expected);
  }
}

TEST(ListsInConvertText, DetectionAndTransformFollowTheTextBlockChoice) {
  EngineFixture f;
  f.run.ConversionMode = ConversionMode::TextBlock;
  const std::string text =
      "Shopping\r\n" + kDot + " milk\r\n" + kDot + " bread\r\n\r\n1. one\r\n2. two\r\n\r\nLast";
  // TransformToCombo 0 keeps detection on: both kinds of list are found in one text, and the lines
  // around them become paragraphs.
  f.run.TransformToCombo = 0;
  EXPECT_EQ(ConvertText("", text, f.ctx),
            "<P>Shopping</P>\r\n<UL>\r\n<LI>milk</LI>\r\n<LI>bread</LI>\r\n</UL>\r\n"
            "<OL>\r\n<LI>one</LI>\r\n<LI>two</LI>\r\n</OL>\r\n<P>Last</P>");
  // Combo 3 turns the whole text into one ordered list with no paragraph stage.
  f.run.TransformToCombo = 3;
  EXPECT_EQ(ConvertText("", "apple\r\n\r\npear", f.ctx),
            "<OL>\r\n<LI>apple</LI>\r\n<LI>pear</LI>\r\n</OL>");
  f.settings.Format = 2;  // no list stage at all under preformatted text
  f.run.TransformToCombo = 0;
  // AutodetectCombo 0 makes each line its own paragraph, so each bullet line becomes a separate
  // <P>.
  f.run.AutodetectCombo = 0;
  EXPECT_EQ(ConvertText("", kDot + " a\r\n" + kDot + " b", f.ctx),
            "<P>" + kDot + " a</P>\r\n<P>" + kDot + " b</P>\r\n");
}

// Each list stage on inputs of a few megabytes that make a careless
// implementation quadratic (re-searching or deleting inside the text).
TEST(ListsScale, LargeAdversarialInputsKeepTheirShape) {
  EngineFixture f;
  // By45 lets the '-' lines below form lists.
  f.settings.By45 = true;
  constexpr int kLines = 300000;

  const std::string list =
      DetectUnorderedLists(Repeat("- item\r\n", kLines), f.settings, f.run.Tags);
  // "<UL>\r\n" is 6 bytes, each "<LI>item</LI>\r\n" is 15 and "</UL>\r\n" is 7, giving 6 + 300,000
  // × 15 + 7 = 4,500,013.
  EXPECT_EQ(list.size(), 6 + kLines * std::string("<LI>item</LI>\r\n").size() + 7);
  EXPECT_TRUE(list.starts_with("<UL>\r\n<LI>item</LI>\r\n"));
  EXPECT_TRUE(list.ends_with("<LI>item</LI>\r\n</UL>\r\n"));

  // The 600,000 empty lines between the two items are dropped, leaving one two-item list.
  const std::string sparse = "- a\r\n" + Repeat("\r\n", 2 * kLines) + "- b";
  EXPECT_EQ(DetectUnorderedLists(sparse, f.settings, f.run.Tags),
            "<UL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</UL>\r\n");

  const std::string ordered =
      DetectOrderedLists("1. a\r\n2. b\r\n" + Repeat("3. c\r\n", kLines), f.run.Tags);
  EXPECT_TRUE(ordered.starts_with("<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n<LI>c</LI>\r\n"));
  // "a", "b" and "c" are all one letter, so all 300,002 items are 12 bytes each: 6 + 300,002 × 12
  // + 7 = 3,600,037.
  EXPECT_EQ(ordered.size(), 6 + (2 + kLines) * std::string("<LI>c</LI>\r\n").size() + 7);

  const std::string only_line_ends = Repeat("\r\n", 2 * kLines);
  // Only the first of the 600,000 empty lines becomes an item; the rest are dropped.
  EXPECT_EQ(TransformToList(only_line_ends, 2, f.run.Tags), "<UL>\r\n<LI></LI>\r\n</UL>");
  // With no numbered line at all, the text is returned unchanged.
  EXPECT_EQ(DetectOrderedLists(only_line_ends, f.run.Tags), only_line_ends);

  // 4 << 20 is 4,194,304 digits with no separator and no line end, so neither stage finds an item.
  const std::string one_line(4 << 20, '7');
  EXPECT_EQ(DetectOrderedLists(one_line, f.run.Tags), one_line);
  EXPECT_EQ(DetectUnorderedLists(one_line, f.settings, f.run.Tags), one_line);
}

}  // namespace
}  // namespace vellicor

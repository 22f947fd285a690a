/*
 * Tests the paragraph stages. These are BreakLinesInParagraph, FormatParagraphBlock under each
 * detection mode, FormatParagraphs (which copies list blocks and rules between formatted
 * stretches) and the end result through ConvertText. In single-file runs settings.Detect and
 * settings.FormatIntoP choose the mode; in Text Block mode run.AutodetectCombo chooses it and
 * those settings are ignored. Expected strings pin each CR LF, every "&nbsp;" empty paragraph and
 * each "<BR>" line. The scale test checks counts and ends of multi-megabyte results.
 */
#include "engine/paragraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/convert.h"
#include "engine_test_support.h"
#include "repeat_text.h"

namespace vellicor {
namespace {

using namespace std::string_literals;
using testing::EngineFixture;
using testing::Repeat;

// Counts matches that do not overlap, because each search resumes after the previous match; for
// example "aa" in "aaaa" counts 2.
std::size_t Occurrences(std::string_view text, std::string_view word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + word.size())) {
    ++n;
  }
  return n;
}

// With the fixture's defaults, each CR LF becomes "<BR>\r\n". A text that is nothing but one CR LF
// comes back empty, and a lone CR is not a line end.
TEST(BreakLinesInParagraph, TurnsLineEndsIntoBreaksOnlyWithSmartFormatting) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"inner line end", "a\r\nb", "a<BR>\r\nb"},
      {"trailing line end of a longer text", "a\r\n", "a<BR>\r\n"},
      {"nothing but a line end", "\r\n", ""},
      {"lone CR is no line end", "a\rb", "a\rb"},
      {"empty", "", ""},
  };
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BreakLinesInParagraph(c.input, f.ctx), c.expected);
  }

  // Clearing FormatIntoP, or setting Detect to 0, leaves line ends as they are.
  f.settings.FormatIntoP = false;
  EXPECT_EQ(BreakLinesInParagraph("a\r\nb", f.ctx), "a\r\nb");
  f.settings.FormatIntoP = true;
  f.settings.Detect = 0;
  EXPECT_EQ(BreakLinesInParagraph("a\r\nb", f.ctx), "a\r\nb");

  f.run.ConversionMode = ConversionMode::TextBlock;  // the selector decides there
  // In Text Block mode, combo 1 gives breaks and combo 2 does not, whatever the settings say.
  f.run.AutodetectCombo = 1;
  EXPECT_EQ(BreakLinesInParagraph("a\r\nb", f.ctx), "a<BR>\r\nb");
  f.run.AutodetectCombo = 2;
  EXPECT_EQ(BreakLinesInParagraph("a\r\nb", f.ctx), "a\r\nb");
}

// detect goes into settings.Detect and smart into settings.FormatIntoP.
struct BlockCase {
  const char* name;
  int detect;
  bool smart;
  std::string input;
  std::string expected;
};

TEST(FormatParagraphBlock, FindsParagraphsByTheDetectionMode) {
  // Under Detect 1, two line ends close a paragraph, three add a "<BR>" line and four add an
  // "&nbsp;" paragraph; any value other than 0 or 2 acts the same. Detect 0 makes each line a
  // paragraph followed by CR LF, so even empty text gives "\r\n". Detect 2 starts a paragraph at
  // each TAB and keeps that TAB at its front.
  const BlockCase cases[] = {
      // Empty rows, with and without "Smart" formatting.
      {"smart: lines of a paragraph get breaks", 1, true, "l1\r\nl2\r\n\r\np2",
       "<P>l1<BR>\r\nl2</P>\r\n<P>p2</P>"},
      {"plain: lines stay apart by CR LF", 1, false, "l1\r\nl2\r\n\r\np2",
       "<P>l1\r\nl2</P>\r\n<P>p2</P>"},
      {"three line ends give a break line", 1, true, "p1\r\n\r\n\r\np2",
       "<P>p1</P>\r\n<BR>\r\n<P>p2</P>"},
      {"four line ends give an empty paragraph", 1, true, "p1\r\n\r\n\r\n\r\np2",
       "<P>p1</P>\r\n<P>&nbsp;</P>\r\n<P>p2</P>"},
      {"break line before a later paragraph", 1, true, "a\r\n\r\n\r\nb\r\n\r\nc",
       "<P>a</P>\r\n<BR>\r\n<P>b</P>\r\n<P>c</P>"},
      {"leading empty rows", 1, true, "\r\n\r\na\r\n\r\nb",
       "<P>&nbsp;</P>\r\n<P>a</P>\r\n<P>b</P>"},
      {"final line end dropped", 1, true, "a\r\n", "<P>a</P>"},
      {"final empty row", 1, true, "a\r\n\r\n", "<P>a</P>\r\n"},
      {"leading line end dropped", 1, true, "\r\na", "<P>a</P>"},
      {"only a line end", 1, true, "\r\n", ""},
      {"only an empty row", 1, true, "\r\n\r\n", "<P>&nbsp;</P>"},
      {"empty", 1, true, "", ""},
      // A lone CR is text: nothing after it is skipped or lost.
      {"lone CR after empty row", 1, true, "\r\n\r\n\r", "<P>&nbsp;</P>\r\n<P>\r</P>"},
      {"lone CR opening a paragraph", 1, true, "\rabc\r\n\r\nx", "<P>\rabc</P>\r\n<P>x</P>"},
      {"lone CR opening the last paragraph", 1, true, "\rx", "<P>\rx</P>"},
      {"unknown detection value means empty rows", 7, false, "a\r\nb\r\n\r\nc",
       "<P>a\r\nb</P>\r\n<P>c</P>"},
      // Every line.
      {"lines: empty line is an empty paragraph", 0, true, "a\r\n\r\nb",
       "<P>a</P>\r\n<P>&nbsp;</P>\r\n<P>b</P>\r\n"},
      {"lines: one-character last line", 0, true, "a\r\nx", "<P>a</P>\r\n<P>x</P>\r\n"},
      {"lines: final line end", 0, true, "a\r\n", "<P>a</P>\r\n\r\n"},
      {"lines: lone CR stays inside", 0, true, "a\rb\r\n\0\xff"s,
       "<P>a\rb</P>\r\n<P>\0\xff</P>\r\n"s},
      {"lines: empty", 0, true, "", "\r\n"},
      // TABs.
      {"tabs: two pieces", 2, true, "first\tsecond", "<P>\tfirst</P>\r\n<P>\tsecond</P>"},
      {"tabs: leading TAB", 2, true, "\ta", "<P>&nbsp;</P>\r\n<P>\ta</P>"},
      {"tabs: line ends stay in the piece", 2, true, "a\r\nb\tc", "<P>\ta\r\nb</P>\r\n<P>\tc</P>"},
      {"tabs: two TABs in a row", 2, true, "a\t\tb", "<P>\ta</P>\r\n<P>&nbsp;</P>\r\n<P>\tb</P>"},
      {"tabs: final TAB", 2, true, "a\t", "<P>\ta</P>\r\n"},
      {"tabs: a lone TAB", 2, true, "\t", "<P>\t\t</P>"},
      {"tabs: empty", 2, true, "", ""},
  };
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared, so every row sets both settings.
    f.settings.Detect = c.detect;
    f.settings.FormatIntoP = c.smart;
    EXPECT_EQ(FormatParagraphBlock(c.input, f.ctx), c.expected);
  }
}

TEST(FormatParagraphBlock, WritesTheWordsOfTheFlavour) {
  EngineFixture f;
  // Flavour 1 writes lower-case words and "<br />"; the four line ends after l2 give the empty
  // paragraph.
  f.SetFlavour(1);
  EXPECT_EQ(FormatParagraphBlock("l1\r\nl2\r\n\r\n\r\n\r\np2", f.ctx),
            "<p>l1<br />\r\nl2</p>\r\n<p>&nbsp;</p>\r\n<p>p2</p>");
}

TEST(FormatParagraphBlock, TextBlockModeFollowsTheAutodetectSelector) {
  struct Case {
    int combo;
    std::string expected;
  };
  // Combo 0 means every line, 1 means empty rows with breaks, 2 means empty rows without them, and
  // 3 means TABs.
  const Case cases[] = {
      {0, "<P>a</P>\r\n<P>b</P>\r\n<P>&nbsp;</P>\r\n<P>c\td</P>\r\n"},
      {1, "<P>a<BR>\r\nb</P>\r\n<P>c\td</P>"},
      {2, "<P>a\r\nb</P>\r\n<P>c\td</P>"},
      {3, "<P>\ta\r\nb\r\n\r\nc</P>\r\n<P>\td</P>"},
  };
  EngineFixture f;
  f.run.ConversionMode = ConversionMode::TextBlock;
  f.settings.Detect = 0;  // ignored in Text Block mode
  f.settings.FormatIntoP = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.combo);
    f.run.AutodetectCombo = c.combo;
    EXPECT_EQ(FormatParagraphBlock("a\r\nb\r\n\r\nc\td", f.ctx), c.expected);
  }

  f.run.ConversionMode = ConversionMode::SingleFile;  // and the selector is ignored here
  f.run.AutodetectCombo = 3;
  f.settings.Detect = 1;
  f.settings.FormatIntoP = true;
  // In single-file mode, Detect 1 with FormatIntoP gives the smart empty-row result, and combo 3's
  // TAB split is not applied.
  EXPECT_EQ(FormatParagraphBlock("a\r\nb\r\n\r\nc\td", f.ctx), "<P>a<BR>\r\nb</P>\r\n<P>c\td</P>");
}

// A list block runs from <UL> or <OL> to the next closing word of either kind and is copied with
// CR LF around it, keeping any <HR> inside. Outside blocks, each <HR> cuts the text and goes on
// its own line, and the text on each side is formatted. An opening word with no closing word is
// plain text.
TEST(FormatParagraphs, CopiesListBlocksAndRulesAndFormatsTheRest) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"list between paragraphs", "p1\r\n<UL>\r\n<LI>a</LI>\r\n</UL>\r\np2",
       "<P>p1</P>\r\n<UL>\r\n<LI>a</LI>\r\n</UL>\r\n\r\n<P>p2</P>"},
      {"rule on its own line", "a\r\n<HR>\r\nb", "<P>a</P>\r\n<HR>\r\n<P>b</P>"},
      {"rule followed only by a line end", "a\r\n<HR>\r\n",
       "<P>a</P>\r\n<HR>\r\n<P>&nbsp;</P>\r\n"},
      {"rule ends the text", "a\r\n<HR>", "<P>a</P>\r\n<HR>"},
      {"rule after nothing but a line end", "<HR>\r\n<HR>", "\r\n<HR>\r\n\r\n<HR>\r\n"},
      {"heading word before the rule", "Title<HR>\r\nbody", "<P>Title</P>\r\n<HR>\r\n<P>body</P>"},
      {"rule inside a list block belongs to the block", "<UL>\r\n<LI><HR></LI>\r\n</UL>\r\n",
       "\r\n<UL>\r\n<LI><HR></LI>\r\n</UL>\r\n\r\n"},
      {"closing word of the other kind ends the block", "<OL>\r\nx</UL>\r\ny",
       "\r\n<OL>\r\nx</UL>\r\n\r\n<P>y</P>"},
      {"closing word at the very end", "<UL>\r\n</UL>", "\r\n<UL>\r\n</UL>\r\n"},
      {"opening word without closing word is text, rules still cut", "a\r\n<UL>\r\nb\r\n<HR>\r\nc",
       "<P>a<BR>\r\n<UL><BR>\r\nb</P>\r\n<HR>\r\n<P>c</P>"},
      {"closed list, then an unclosed one", "<OL>\r\n</OL>\r\nx<UL>y<HR>z",
       "\r\n<OL>\r\n</OL>\r\n\r\n<P>x<UL>y</P>\r\n<HR>\r\n<P>z</P>"},
      {"no blocks", "a\r\n\r\nb", "<P>a</P>\r\n<P>b</P>"},
      {"empty", "", ""},
  };
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatParagraphs(c.input, f.ctx), c.expected);
  }

  f.SetFlavour(1);  // lower-case words only
  // In flavour 1 only "<ul>" and "<hr />" are recognised; the upper-case words stay inside the
  // last paragraph's text.
  EXPECT_EQ(FormatParagraphs("p\r\n<ul>\r\n<li>a</li>\r\n</ul>\r\n<hr />\r\nq<UL><HR>", f.ctx),
            "<p>p</p>\r\n<ul>\r\n<li>a</li>\r\n</ul>\r\n\r\n\r\n<hr />\r\n<p>q<UL><HR></p>");
}

TEST(ParagraphsInConvertText, TextBlockDefaultIsSmartFormatting) {
  EngineFixture f;
  f.run.ConversionMode = ConversionMode::TextBlock;
  // The default combo gives empty rows with breaks. The five line ends after "three" give both an
  // empty paragraph and a break line, and the final empty row leaves a trailing CR LF.
  EXPECT_EQ(ConvertText("", "one\r\ntwo\r\n\r\nthree\r\n\r\n\r\n\r\n\r\nfour\r\n\r\n", f.ctx),
            "<P>one<BR>\r\ntwo</P>\r\n<P>three</P>\r\n<P>&nbsp;</P>\r\n<BR>\r\n<P>four</P>\r\n");
}

// Inputs of a few megabytes that make a careless implementation quadratic:
// rescanning for a far or absent list word, rule or empty row.
TEST(ParagraphsScale, LargeAdversarialInputsKeepTheirShape) {
  EngineFixture f;
  f.run.ProgressStep = 1 << 20;
  constexpr int kCount = 500000;
  const std::string empty_paragraph = "<P>&nbsp;</P>\r\n";

  // Under empty rows, each pair of the 1,000,000 line ends is one empty paragraph, giving 500,000.
  // Under lines, each line end is one, giving 1,000,000 plus a final CR LF.
  const std::string line_ends = Repeat("\r\n", 2 * kCount);
  EXPECT_EQ(FormatParagraphs(line_ends, f.ctx), Repeat(empty_paragraph, kCount));
  f.settings.Detect = 0;
  EXPECT_EQ(FormatParagraphs(line_ends, f.ctx), Repeat(empty_paragraph, 2 * kCount) + "\r\n");
  f.settings.Detect = 2;
  // 500,000 TABs give 499,999 empty paragraphs, then the "<P>\t\t</P>" that a lone TAB also gives.
  EXPECT_EQ(FormatParagraphs(std::string(kCount, '\t'), f.ctx),
            Repeat(empty_paragraph, kCount - 1) + "<P>\t\t</P>");

  f.settings.Detect = 1;
  constexpr int kRules = 200000;
  // The unclosed <UL> never forms a block, yet each of the 200,000 rules still cuts the text. The
  // CR LF after the last rule yields the closing empty paragraph.
  const std::string unclosed =
      FormatParagraphs("<UL>\r\n" + Repeat("x\r\n<HR>\r\n", kRules), f.ctx);
  EXPECT_EQ(Occurrences(unclosed, "<HR>"), static_cast<std::size_t>(kRules));
  EXPECT_TRUE(unclosed.starts_with("<P><UL><BR>\r\nx</P>\r\n<HR>\r\n<P>x</P>\r\n<HR>\r\n"));
  EXPECT_TRUE(unclosed.ends_with("<P>x</P>\r\n<HR>\r\n<P>&nbsp;</P>\r\n"));

  // The only block comes after 200,000 rules, so it is found only at the end of the text.
  EXPECT_EQ(FormatParagraphs(Repeat("x<HR>", kRules) + "<UL>\r\n</UL>\r\n", f.ctx),
            Repeat("<P>x</P>\r\n<HR>\r\n", kRules) + "\r\n<UL>\r\n</UL>\r\n\r\n");
  // Each of the 200,000 closed blocks is copied with a CR LF before and after it.
  EXPECT_EQ(FormatParagraphs(Repeat("<UL>\r\n</UL>\r\n", kRules) + "tail", f.ctx),
            Repeat("\r\n<UL>\r\n</UL>\r\n\r\n", kRules) + "<P>tail</P>");

  // 4 MiB with no line end gives one paragraph.
  const std::string one_line(4 << 20, 'a');
  EXPECT_EQ(FormatParagraphs(one_line, f.ctx), "<P>" + one_line + "</P>");
}

}  // namespace
}  // namespace vellicor

/*
 * Tests for the conversion engine: collapsing line ends, the document header and footer for each
 * output flavour, stylesheet links, switching flavours, and ConvertText's result, progress
 * reports, stop and cancel handling, TAB expansion and list block ends. Most tests build an
 * EngineFixture, change its settings and run state, and call ConvertText through its ctx. They
 * then check the returned string and the values and pump count recorded by the fixture's observer.
 * MixedText, kStageSetups and Apply are shared by two tests, so both sweep every formatting stage
 * with the same large input.
 */
#include "engine/convert.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/style_sheet.h"
#include "engine_test_support.h"
#include "repeat_text.h"
#include "text/text_encoding.h"

namespace vellicor {
namespace {

using testing::EngineFixture;
using testing::Repeat;

// One table row; name is passed to SCOPED_TRACE so a failing row is identified.
struct CollapseCase {
  const char* name;
  std::string input;
  std::string expected;
};

// Inside the text a run of two or more CRLFs keeps one, and a leading run keeps one too. At the
// end exactly two keep one, but three or more vanish, so "a" plus three CRLFs gives "a". A CR not
// followed by LF is not a line end, so in "a\r\r\n\r\nb" only the two CRLFs after the lone CR form
// the run.
TEST(CollapseLineEnds, CollapsesRunsAndDropsLongRunsAtTheEnd) {
  const CollapseCase cases[] = {
      {"empty", "", ""},
      {"single line end stays", "a\r\nb", "a\r\nb"},
      {"two become one", "a\r\n\r\nb", "a\r\nb"},
      {"five become one", "a\r\n\r\n\r\n\r\n\r\nb", "a\r\nb"},
      {"two at the end become one", "a\r\n\r\n", "a\r\n"},
      {"three at the end vanish", "a\r\n\r\n\r\n", "a"},
      {"a text of two vanishes", "\r\n\r\n", ""},
      {"a text of four vanishes", "\r\n\r\n\r\n\r\n", ""},
      {"leading run keeps one", "\r\n\r\na", "\r\na"},
      {"lone CR is no line end", "a\r\r\n\r\nb", "a\r\r\nb"},
      {"runs elsewhere keep one", "a\r\n\r\nb\r\n\r\n\r\nc\r\n\r\n", "a\r\nb\r\nc\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CollapseLineEnds(c.input), c.expected);
  }
}

// The title is inserted as given ("T<&" stays unescaped). With the charset flag on, HTML 4 puts
// the Content-Type META before the TITLE, and the Generator META always follows it.
TEST(DocumentFrame, Html4HeaderWithAndWithoutCharset) {
  Settings s = testing::DefaultTestSettings();
  s.Encoding = "windows-1252";
  EXPECT_EQ(DocumentHeader("T<&", s, false),
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
            "<HTML>\r\n<HEAD>\r\n<TITLE>T<&</TITLE>\r\n"
            "<META NAME=\"Generator\" CONTENT=\"Vellicor\">\r\n</HEAD>\r\n<BODY>\r\n");
  EXPECT_EQ(DocumentHeader("T", s, true),
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
            "<HTML>\r\n<HEAD>\r\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
            "<TITLE>T</TITLE>\r\n"
            "<META NAME=\"Generator\" CONTENT=\"Vellicor\">\r\n</HEAD>\r\n<BODY>\r\n");
  EXPECT_EQ(DocumentFooter(s), "</BODY>\r\n</HTML>");
}

// With the charset flag on, XHTML names the encoding twice: in the xml declaration and in a meta
// placed after the title.
TEST(DocumentFrame, XhtmlHeaderPutsCharsetAfterTitle) {
  Settings s = testing::DefaultTestSettings();
  s.XHTML = true;
  s.Encoding = "windows-1252";
  EXPECT_EQ(DocumentHeader("T", s, false),
            "<?xml version=\"1.0\" ?>\r\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
            "<head>\r\n<title>T</title>\r\n"
            "<meta name=\"Generator\" content=\"Vellicor\" />\r\n</head>\r\n<body>\r\n");
  EXPECT_EQ(DocumentHeader("T", s, true),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
            "<head>\r\n<title>T</title>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />\r\n"
            "<meta name=\"Generator\" content=\"Vellicor\" />\r\n</head>\r\n<body>\r\n");
  EXPECT_EQ(DocumentFooter(s), "</body>\r\n</html>");
}

// The stylesheet's line stands last in the head, in the flavour's form, and
// its address cannot leave the attribute; without one the head is as before.
TEST(DocumentFrame, LinksTheStyleSheetInEveryFlavour) {
  // Pairs each flavour constant with the exact link line expected for it.
  struct Case {
    int flavour;
    std::string link;
  };
  const Case cases[] = {
      {kHtml4Flavour, "<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"css/a.css\">"},
      {kXhtmlFlavour, "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/a.css\" />"},
      {kHtml5Flavour, "<link rel=\"stylesheet\" href=\"css/a.css\">"},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    f.SetFlavour(c.flavour);
    const std::string plain = DocumentHeader("T", f.settings, false);
    f.settings.StyleSheet = "css/a.css";
    const std::string styled = DocumentHeader("T", f.settings, false);
    // HTML 4 uses upper-case tags, so the closing head tag is searched for in the matching case.
    // The styled header must equal the plain one with the link and a CRLF spliced in just before
    // that tag.
    const std::size_t head_end = plain.find(c.flavour == kHtml4Flavour ? "</HEAD>" : "</head>");
    EXPECT_EQ(styled, plain.substr(0, head_end) + c.link + "\r\n" + plain.substr(head_end));
  }
  for (const auto& [address, href] : std::vector<std::pair<std::string, std::string>>{
           {"a.css?x=1&y=\"2\"<b>", "a.css?x=1&amp;y=&quot;2&quot;&lt;b&gt;"},
           {"my styles/site.css", "my%20styles/site.css"},
           {"/usr/share/vellicor/Templates/vellicor.css",
            "/usr/share/vellicor/Templates/vellicor.css"},
           {"https://example.org/s.css", "https://example.org/s.css"},
           {"C:\\Styles\\a b.css", "file:///C:/Styles/a%20b.css"},
           {"css\\a.css", "css\\a.css"},
       }) {
    EXPECT_EQ(StyleSheetHref(address), href) << address;
  }
}

// Index 1 selects XHTML; 7 is outside the known indices and leaves XHTML in place; 0 returns to
// HTML 4 tags.
TEST(SetOutputFlavour, SwitchesTagsAndIgnoresOtherIndices) {
  EngineFixture f;
  f.SetFlavour(1);
  EXPECT_TRUE(f.settings.XHTML);
  EXPECT_EQ(f.run.Tags.LineBreakElement, "<br />");
  f.SetFlavour(7);
  EXPECT_TRUE(f.settings.XHTML);
  f.SetFlavour(0);
  EXPECT_FALSE(f.settings.XHTML);
  EXPECT_EQ(f.run.Tags.RuleElement, "<HR>");
}

// Default fixture settings give HTML 4, so the result is the header without a charset, directly
// followed by the footer.
TEST(ConvertText, EmptyTextGivesHeaderFollowedByFooter) {
  EngineFixture f;
  std::string html = ConvertText("x", "", f.ctx);
  EXPECT_EQ(html, DocumentHeader("x", f.settings, false) + "</BODY>\r\n</HTML>");
}

TEST(ConvertText, TextBlockAndTemplateHaveNoFrame) {
  EngineFixture f;
  f.settings.Replacements.clear();
  f.settings.Autolink = f.settings.Autoline = false;
  // Under Format 2 in TextBlock mode the text comes back untouched: no frame, and even the
  // three-CRLF run is kept rather than collapsed.
  f.settings.Format = 2;
  f.run.ConversionMode = ConversionMode::TextBlock;
  f.run.TransformToCombo = 2;  // no list transform under Format 2
  EXPECT_EQ(ConvertText("x", "a\r\n\r\n\r\nb", f.ctx), "a\r\n\r\n\r\nb");
  f.run.ConversionMode = ConversionMode::SingleFile;
  // A template conversion in SingleFile mode produces no BODY tag, so it has no frame either.
  f.settings.Template = true;
  f.settings.Format = 2;
  EXPECT_EQ(ConvertText("x", "a", f.ctx).find("<BODY>"), std::string::npos);
}

// The step follows the text length. 99 characters give 1, and 1000 give 10, which becomes 20 while
// AutoOrdered is on.
TEST(ConvertText, ProgressStepFollowsLengthAndOrderedLists) {
  EngineFixture f;
  ConvertText("", std::string(99, 'a'), f.ctx);
  EXPECT_EQ(f.run.ProgressStep, 1);
  ConvertText("", std::string(1000, 'a'), f.ctx);
  EXPECT_EQ(f.run.ProgressStep, 20);  // doubled: AutoOrdered is on
  f.settings.AutoOrdered = false;
  ConvertText("", std::string(1000, 'a'), f.ctx);
  EXPECT_EQ(f.run.ProgressStep, 10);
}

// SingleFile reports to the status bar, from 5 up to 100, and leaves the file bar alone.
TEST(ConvertText, ProgressStartAndEndGoToTheBarOfTheMode) {
  EngineFixture f;
  ConvertText("", "a", f.ctx);
  ASSERT_FALSE(f.observer.status.empty());
  EXPECT_EQ(f.observer.status.front(), 5);
  EXPECT_EQ(f.observer.status.back(), 100);
  EXPECT_TRUE(f.observer.file.empty());

  // The status list is cleared first, so its emptiness afterwards shows that FilesList reported
  // only to the file bar.
  f.run.ConversionMode = ConversionMode::FilesList;
  f.observer.status.clear();
  ConvertText("", "a", f.ctx);
  EXPECT_EQ(f.observer.file.front(), 5);
  EXPECT_EQ(f.observer.file.back(), 100);
  EXPECT_TRUE(f.observer.status.empty());

  // TextBlock reports to neither bar, yet the pump count still rises, so stop checks keep
  // happening.
  f.run.ConversionMode = ConversionMode::TextBlock;
  f.observer.file.clear();
  int pumps = f.observer.pumps;
  ConvertText("", "a", f.ctx);
  EXPECT_TRUE(f.observer.file.empty());
  EXPECT_TRUE(f.observer.status.empty());
  EXPECT_GT(f.observer.pumps, pumps);  // events still run
}

// Each TAB becomes five non-breaking spaces. With paragraphs, a run of three CRLFs closes one
// paragraph, adds a BR line and opens the next.
TEST(ConvertText, TabsBecomeNonBreakingSpacesWithParagraphsAndWithLineBreaks) {
  const std::string nbsp5 = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
  EngineFixture f;
  f.run.ConversionMode = ConversionMode::TextBlock;
  f.run.TransformToCombo = 0;  // paragraphs, "smart" formatting
  EXPECT_EQ(ConvertText("", "a\tb\r\n\r\n\r\n\tc", f.ctx),
            "<P>a" + nbsp5 + "b</P>\r\n<BR>\r\n<P>" + nbsp5 + "c</P>");
  // In line-break mode both CRLFs of the blank line turn into BRs inside one paragraph, and the
  // TAB before c is still expanded.
  f.run.TransformToCombo = 1;  // line breaks: the TABs are converted before them
  EXPECT_EQ(ConvertText("", "a\tb\r\n\r\n\tc", f.ctx),
            "<P>a" + nbsp5 + "b<BR>\r\n<BR>\r\n" + nbsp5 + "c</P>");
}

// Pump 1 comes right after the progress start, so the status bar holds only the start value 5 and
// never reaches 100.
TEST(ConvertText, StopAtTheStartGivesEmptyResultAndLeavesTheBar) {
  EngineFixture f;
  f.observer.stop_at_pump = 1;  // the pump right after the progress start
  EXPECT_EQ(ConvertText("t", "some text", f.ctx), "");
  EXPECT_EQ(f.observer.status, std::vector<int>{5});
}

// Short paragraphs, lists, rules, links and TABs: every stage has work, and
// the text is long enough for several check points in each.
std::string MixedText() {
  // 2500 copies make the text long enough for many check points in every stage.
  return Repeat(
      "Short one at www.example.com\tand a@b.cd.\r\n\r\n* item\r\n* item\r\n\r\n"
      "1. one\r\n2. two\r\n\r\n-----\r\n\r\n",
      2500);
}

// One configuration: format and detect go to settings.Format and settings.Detect, and transform_to
// goes to the run's TransformToCombo.
struct StageSetup {
  const char* name;
  int format;
  int detect;
  ConversionMode mode;
  int transform_to;
};

// Format 0 is tried with all three detect values, then formats 1 and 2 and a TextBlock list
// transform. SingleFile and FilesList alternate, so both bars are exercised.
const StageSetup kStageSetups[] = {
    {"paragraphs by empty rows", 0, 1, ConversionMode::SingleFile, 0},
    {"paragraphs by lines", 0, 0, ConversionMode::FilesList, 0},
    {"paragraphs by TABs", 0, 2, ConversionMode::SingleFile, 0},
    {"line breaks", 1, 1, ConversionMode::FilesList, 0},
    {"preformatted", 2, 1, ConversionMode::SingleFile, 0},
    {"text block list", 0, 1, ConversionMode::TextBlock, 2},
};

// Autotabs is forced on so the TAB stage has work in every setup.
void Apply(const StageSetup& setup, EngineFixture& f) {
  f.settings.Format = setup.format;
  f.settings.Detect = setup.detect;
  f.settings.Autotabs = true;
  f.run.ConversionMode = setup.mode;
  f.run.TransformToCombo = setup.transform_to;
}

// A Stop or a Cancel that reaches any check point ends the conversion right
// there: no further check point is passed, the result is empty and the bar
// stays where it was.
TEST(ConvertText, StopAndCancelEndTheConversionAtTheCheckPointTheyReach) {
  const std::string text = MixedText();
  for (const StageSetup& setup : kStageSetups) {
    // A full run first counts the pumps. That count then sets the stop points: the first, the
    // second, the middle and the last.
    EngineFixture whole;
    Apply(setup, whole);
    ASSERT_FALSE(ConvertText("t", text, whole.ctx).empty());
    const int pumps = whole.observer.pumps;
    ASSERT_GT(pumps, 10) << setup.name;
    for (int at : {1, 2, pumps / 2, pumps}) {
      for (bool cancel : {false, true}) {
        SCOPED_TRACE(std::string(setup.name) + (cancel ? ", cancel at " : ", stop at ") +
                     std::to_string(at) + " of " + std::to_string(pumps));
        EngineFixture f;
        Apply(setup, f);
        (cancel ? f.observer.cancel_at_pump : f.observer.stop_at_pump) = at;
        EXPECT_EQ(ConvertText("t", text, f.ctx), "");
        EXPECT_TRUE(f.run.StopRequested);
        // The pump count equals the stop point, which proves no later check point was passed.
        EXPECT_EQ(f.observer.pumps, at);
        const std::vector<int>& bar =
            setup.mode == ConversionMode::FilesList ? f.observer.file : f.observer.status;
        // The bar can be empty here, for example in TextBlock mode. When it has values, it must
        // not have reached 100.
        if (!bar.empty()) {
          EXPECT_LT(bar.back(), 100);
        }
      }
    }
  }
}

// The bar starts at 5, moves only forward, in small steps through every
// stage, and ends at 100.
TEST(ConvertText, ProgressMovesForwardInSmallStepsToTheEnd) {
  const std::string text = MixedText();
  for (const StageSetup& setup : kStageSetups) {
    // TextBlock mode reports no progress, so there is no bar to check.
    if (setup.mode == ConversionMode::TextBlock) continue;  // no bar
    SCOPED_TRACE(setup.name);
    EngineFixture f;
    Apply(setup, f);
    ConvertText("t", text, f.ctx);
    const std::vector<int>& bar =
        setup.mode == ConversionMode::FilesList ? f.observer.file : f.observer.status;
    // Ten or more reports, sorted and never jumping more than 20, show that progress moves forward
    // in small steps through every stage.
    ASSERT_GE(bar.size(), 10u);
    EXPECT_EQ(bar.front(), 5);
    EXPECT_EQ(bar.back(), 100);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    int largest_step = 0;
    for (std::size_t i = 1; i < bar.size(); ++i) {
      largest_step = std::max(largest_step, bar[i] - bar[i - 1]);
    }
    EXPECT_LE(largest_step, 20);
  }
}

// Each case puts one multi-byte character right after the closing list word. The block must end
// after two characters, not two bytes, so that no UTF-8 sequence is cut. In the e-acute case the
// second character is "a", and "b" goes into its own paragraph.
TEST(ConvertText, AListBlockEndsTwoCharactersAfterItsClosingWordNotTwoBytes) {
  // With "<" and ">" left alone the text itself can hold list words; the
  // block then runs through the two characters after the closing word.
  struct Case {
    const char* name;
    int format;
    std::string text, expected_part;
  } cases[] = {
      {"euro sign, paragraphs", 0,
       "<UL>\r\n</UL>\xE2\x82\xAC"
       "x",
       "</UL>\xE2\x82\xAC"
       "x\r\n"},
      {"euro sign, line breaks", 1,
       "<UL>\r\n</UL>\xE2\x82\xAC"
       "x",
       "</UL>\xE2\x82\xAC"
       "x\r\n"},
      {"e acute, paragraphs", 0,
       "<UL>\r\n</UL>\xC3\xA9"
       "ab",
       "</UL>\xC3\xA9"
       "a\r\n<P>b</P>"},
      {"four-byte character", 1,
       "<OL>\r\n</OL>\xF0\x9F\x98\x80"
       "z",
       "</OL>\xF0\x9F\x98\x80"
       "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    // Clearing the replacements leaves < and > as typed, so the input's list tags act as list
    // words.
    f.settings.Replacements.clear();
    f.settings.Format = c.format;
    const std::string html = ConvertText("", c.text, f.ctx);
    // An invalid UTF-8 result would mean the block end split a character.
    EXPECT_TRUE(IsValidUtf8(html)) << html;
    EXPECT_NE(html.find(c.expected_part), std::string::npos) << html;
  }
}

}  // namespace
}  // namespace vellicor

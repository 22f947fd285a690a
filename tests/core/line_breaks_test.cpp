/*
 * Tests how plain text becomes paragraphs: FormatLineBreakBlock makes one paragraph with a break
 * at each inner line end, FormatLineBreaks copies closed list blocks and makes a paragraph of each
 * stretch between them, and FormatPreformatted frames the whole text. An EngineFixture carries the
 * tag flavour in ctx and run.Tags, and SetFlavour changes it in place. The ConvertText tests check
 * that these stages are chosen inside a full conversion.
 */
#include "engine/line_breaks.h"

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

// One table row. input and expected are std::string so the s-suffixed literals can carry a NUL
// byte, and name labels failures through SCOPED_TRACE.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(FormatLineBreakBlock, OneParagraphWithABreakAtEveryInnerLineEnd) {
  // A CR LF that follows text at the very end is dropped ("a\r\nb\r\n"), while a CR LF left over
  // after the last break stays bare inside the paragraph ("a\r\n\r\n" and "\r\n"). A lone CR is no
  // line end.
  const TextCase cases[] = {
      {"two lines", "a\r\nb", "<P>a<BR>\r\nb</P>"},
      {"final line end gets no break", "a\r\nb\r\n", "<P>a<BR>\r\nb</P>"},
      {"one-character last line", "a\r\nx", "<P>a<BR>\r\nx</P>"},
      {"empty line is a break of its own", "a\r\n\r\nb", "<P>a<BR>\r\n<BR>\r\nb</P>"},
      {"a short remainder stays as it is", "a\r\n\r\n", "<P>a<BR>\r\n\r\n</P>"},
      {"only a line end", "\r\n", "<P>\r\n</P>"},
      {"empty", "", "<P></P>"},
      {"lone CR, NUL and invalid UTF-8 pass through", "a\rb\r\n\0\xff"s,
       "<P>a\rb<BR>\r\n\0\xff</P>"s},
  };
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatLineBreakBlock(c.input, f.ctx), c.expected);
  }
  // Flavour 1 writes lower-case tags and a self-closing break.
  f.SetFlavour(1);
  EXPECT_EQ(FormatLineBreakBlock("a\r\nb", f.ctx), "<p>a<br />\r\nb</p>");
}

TEST(FormatLineBreaks, CopiesListBlocksAndMakesOneParagraphOfEachStretch) {
  // A list block runs from <UL> or <OL> to its closing word and is copied with one extra CR LF
  // after it; the stretch before it becomes a paragraph followed by CR LF. Unclosed openers and
  // <HR> stay ordinary text.
  const TextCase cases[] = {
      {"list in the middle", "a\r\n<UL>\r\n<LI>x</LI>\r\n</UL>\r\nb",
       "<P>a</P>\r\n<UL>\r\n<LI>x</LI>\r\n</UL>\r\n\r\n<P>b</P>"},
      {"list at the start", "<OL>\r\n</OL>\r\nb", "<OL>\r\n</OL>\r\n\r\n<P>b</P>"},
      {"list at the end", "a\r\n<UL>\r\n</UL>\r\n", "<P>a</P>\r\n<UL>\r\n</UL>\r\n\r\n"},
      {"two lists in a row", "<UL>\r\n</UL>\r\n<OL>\r\n</OL>\r\n",
       "<UL>\r\n</UL>\r\n\r\n<OL>\r\n</OL>\r\n\r\n"},
      {"opening word without closing word is text", "a\r\n<UL>\r\nb",
       "<P>a<BR>\r\n<UL><BR>\r\nb</P>"},
      {"closed list, then an unclosed one", "<UL>\r\n</UL>\r\nx<OL>",
       "<UL>\r\n</UL>\r\n\r\n<P>x<OL></P>"},
      {"a rule is an ordinary line", "a\r\n<HR>\r\nb", "<P>a<BR>\r\n<HR><BR>\r\nb</P>"},
      {"empty", "", ""},
  };
  EngineFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatLineBreaks(c.input, f.ctx), c.expected);
  }
  f.SetFlavour(1);
  EXPECT_EQ(FormatLineBreaks("a\r\n<ol>\r\n</ol>\r\n<UL>", f.ctx),
            "<p>a</p>\r\n<ol>\r\n</ol>\r\n\r\n<p><UL></p>");
}

TEST(FormatPreformatted, WrapsTheWholeTextUnchanged) {
  EngineFixture f;
  // A CR LF goes after <PRE>, before </PRE> and after it; empty input still gets the full frame.
  EXPECT_EQ(FormatPreformatted("a\r\n\r\n\tb<HR>", f.run.Tags),
            "<PRE>\r\na\r\n\r\n\tb<HR>\r\n</PRE>\r\n");
  f.SetFlavour(1);
  EXPECT_EQ(FormatPreformatted("", f.run.Tags), "<pre>\r\n\r\n</pre>\r\n");
}

// HTML5 lets no rule stand in a paragraph or a preformatted block: the rule
// leaves it (taking its line's line end along) and the block opens again;
// a block with nothing in it before or after the rule is not written.
TEST(RulesLeaveBlocks, LineBreakParagraphsAndPreformattedTextInHtml5) {
  EngineFixture f;
  f.SetFlavour(kHtml5Flavour);
  const TextCase line_breaks[] = {
      {"rule inside", "a\r\nb<hr>\r\nc", "<p>a<br>\r\nb</p>\r\n<hr>\r\n<p>c</p>"},
      {"rule first", "<hr>\r\na", "<hr>\r\n<p>a</p>"},
      {"rule last", "a\r\n<hr>\r\n", "<p>a<br>\r\n</p>\r\n<hr>\r\n"},
      {"two rules", "<hr>\r\n<hr>\r\nx<hr>y", "<hr>\r\n<hr>\r\n<p>x</p>\r\n<hr>\r\n<p>y</p>"},
  };
  for (const TextCase& c : line_breaks) {
    EXPECT_EQ(FormatLineBreaks(c.input, f.ctx), c.expected) << c.name;
  }
  // The first part ends in b</pre> without the CR LF that a whole block puts before its closing
  // tag.
  EXPECT_EQ(FormatPreformatted("a\r\nb<hr>\r\nc", f.run.Tags),
            "<pre>\r\na\r\nb</pre>\r\n<hr>\r\n<pre>\r\nc\r\n</pre>\r\n");

  // The older flavours keep the rule where it falls.
  f.SetFlavour(kHtml4Flavour);
  EXPECT_EQ(FormatLineBreaks("a\r\nb<HR>\r\nc", f.ctx), "<P>a<BR>\r\nb<HR><BR>\r\nc</P>");
  EXPECT_EQ(FormatPreformatted("b<HR>", f.run.Tags), "<PRE>\r\nb<HR>\r\n</PRE>\r\n");
}

TEST(LineBreaksInConvertText, FormatsParagraphsWithLineBreaks) {
  EngineFixture f;
  // Format 1 picks line-break paragraphs. The trailing CR LF of the input leaves no break, and the
  // empty line becomes a <BR> of its own.
  f.settings.Format = 1;
  EXPECT_EQ(ConvertText("t", "one\r\ntwo\r\n\r\nthree\r\n", f.ctx),
            DocumentHeader("t", f.settings, false) +
                "<P>one<BR>\r\ntwo<BR>\r\n<BR>\r\nthree</P></BODY>\r\n</HTML>");

  f.run.ConversionMode = ConversionMode::TextBlock;  // the selector decides, whatever Format says
  f.settings.Format = 2;
  f.run.TransformToCombo = 1;
  // In text-block mode the result is the bare block, with no DocumentHeader and no closing body
  // tags.
  EXPECT_EQ(ConvertText("t", "a\r\n\r\nb", f.ctx), "<P>a<BR>\r\n<BR>\r\nb</P>");
}

TEST(PreformattedInConvertText, KeepsEmptyLinesTabsAndBullets) {
  EngineFixture f;
  f.settings.Format = 2;
  const std::string text = "\xE2\x80\xA2 a\r\n\xE2\x80\xA2 b\r\n\r\n\r\n\tx";
  EXPECT_EQ(ConvertText("t", text, f.ctx), DocumentHeader("t", f.settings, false) + "<PRE>\r\n" +
                                               text + "\r\n</PRE>\r\n</BODY>\r\n</HTML>");
}

// Inputs of a few megabytes that make a careless implementation quadratic.
TEST(LineBreaksScale, LargeAdversarialInputsKeepTheirShape) {
  EngineFixture f;
  f.run.ProgressStep = 1 << 20;
  constexpr int kCount = 500000;

  // Of 500000 bare line ends, each but the last becomes a break and the last stays bare.
  EXPECT_EQ(FormatLineBreaks(Repeat("\r\n", kCount), f.ctx),
            "<P>" + Repeat("<BR>\r\n", kCount - 1) + "\r\n</P>");
  const std::string tabs(2 * kCount, '\t');
  EXPECT_EQ(FormatLineBreaks(tabs, f.ctx), "<P>" + tabs + "</P>");

  constexpr int kRules = 200000;
  // The opening <UL> is never closed, so every <HR> stays text between breaks and the final line
  // end is dropped.
  EXPECT_EQ(FormatLineBreaks("<UL>\r\n" + Repeat("x\r\n<HR>\r\n", kRules), f.ctx),
            "<P><UL><BR>\r\n" + Repeat("x<BR>\r\n<HR><BR>\r\n", kRules - 1) + "x<BR>\r\n<HR></P>");
  EXPECT_EQ(FormatLineBreaks(Repeat("<UL>\r\n</UL>\r\n", kRules), f.ctx),
            Repeat("<UL>\r\n</UL>\r\n\r\n", kRules));

  const std::string one_line(4 << 20, 'a');
  EXPECT_EQ(FormatLineBreaks(one_line, f.ctx), "<P>" + one_line + "</P>");
  // The 17 extra bytes are <PRE> and CR LF (7), CR LF and </PRE> (8), and the closing CR LF (2).
  EXPECT_EQ(FormatPreformatted(one_line, f.run.Tags).size(), one_line.size() + 17);
}

}  // namespace
}  // namespace vellicor

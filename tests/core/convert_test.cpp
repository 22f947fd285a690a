#include "engine/convert.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "text/text_encoding.h"

namespace vellicor {
namespace {

using testing::EngineFixture;

struct CollapseCase {
  const char* name;
  std::string input;
  std::string expected;
};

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

TEST(ConvertText, EmptyTextGivesHeaderFollowedByFooter) {
  EngineFixture f;
  std::string html = ConvertText("x", "", f.ctx);
  EXPECT_EQ(html, DocumentHeader("x", f.settings, false) + "</BODY>\r\n</HTML>");
}

TEST(ConvertText, TextBlockAndTemplateHaveNoFrame) {
  EngineFixture f;
  f.settings.Replacements.clear();
  f.settings.Autolink = f.settings.Autoline = false;
  f.settings.Format = 2;
  f.run.ConversionMode = ConversionMode::TextBlock;
  f.run.TransformToCombo = 2;  // no list transform under Format 2
  EXPECT_EQ(ConvertText("x", "a\r\n\r\n\r\nb", f.ctx), "a\r\n\r\n\r\nb");
  f.run.ConversionMode = ConversionMode::SingleFile;
  f.settings.Template = true;
  f.settings.Format = 2;
  EXPECT_EQ(ConvertText("x", "a", f.ctx).find("<BODY>"), std::string::npos);
}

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

TEST(ConvertText, ProgressStartAndEndGoToTheBarOfTheMode) {
  EngineFixture f;
  ConvertText("", "a", f.ctx);
  ASSERT_FALSE(f.observer.status.empty());
  EXPECT_EQ(f.observer.status.front(), 5);
  EXPECT_EQ(f.observer.status.back(), 100);
  EXPECT_TRUE(f.observer.file.empty());

  f.run.ConversionMode = ConversionMode::FilesList;
  f.observer.status.clear();
  ConvertText("", "a", f.ctx);
  EXPECT_EQ(f.observer.file.front(), 5);
  EXPECT_EQ(f.observer.file.back(), 100);
  EXPECT_TRUE(f.observer.status.empty());

  f.run.ConversionMode = ConversionMode::TextBlock;
  f.observer.file.clear();
  int pumps = f.observer.pumps;
  ConvertText("", "a", f.ctx);
  EXPECT_TRUE(f.observer.file.empty());
  EXPECT_TRUE(f.observer.status.empty());
  EXPECT_GT(f.observer.pumps, pumps);  // events still run
}

TEST(ConvertText, TabsBecomeNonBreakingSpacesWithParagraphsAndWithLineBreaks) {
  const std::string nbsp5 = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
  EngineFixture f;
  f.run.ConversionMode = ConversionMode::TextBlock;
  f.run.TransformToCombo = 0;  // paragraphs, "smart" formatting
  EXPECT_EQ(ConvertText("", "a\tb\r\n\r\n\r\n\tc", f.ctx),
            "<P>a" + nbsp5 + "b</P>\r\n<BR>\r\n<P>" + nbsp5 + "c</P>");
  f.run.TransformToCombo = 1;  // line breaks: the TABs are converted before them
  EXPECT_EQ(ConvertText("", "a\tb\r\n\r\n\tc", f.ctx),
            "<P>a" + nbsp5 + "b<BR>\r\n<BR>\r\n" + nbsp5 + "c</P>");
}

TEST(ConvertText, StopAtTheStartGivesEmptyResultAndLeavesTheBar) {
  EngineFixture f;
  f.observer.stop_at_pump = 1;  // the pump right after the progress start
  EXPECT_EQ(ConvertText("t", "some text", f.ctx), "");
  EXPECT_EQ(f.observer.status, std::vector<int>{5});
}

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
    f.settings.Replacements.clear();
    f.settings.Format = c.format;
    const std::string html = ConvertText("", c.text, f.ctx);
    EXPECT_TRUE(IsValidUtf8(html)) << html;
    EXPECT_NE(html.find(c.expected_part), std::string::npos) << html;
  }
}

}  // namespace
}  // namespace vellicor

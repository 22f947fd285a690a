// The three output flavours side by side: every stage, the table, the
// document frame and the charset a target is written in.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/convert.h"
#include "engine/table.h"
#include "engine_test_support.h"
#include "jobs/target_document.h"

namespace vellicor {
namespace {

using testing::EngineFixture;

// Expected output per flavour: HTML 4.0, XHTML 1.0, HTML5.
using ByFlavour = std::array<std::string, 3>;

// One row of the stage table: a name for traces, a setup that turns one stage on over the
// OnlyTheStage baseline, the source text, and the expected output for each flavour, indexed 0 to 2
// by flavour number.
struct StageCase {
  const char* name;
  std::function<void(EngineFixture&)> setup;  // isolates the stage under test
  std::string input;
  ByFlavour expected;
};

// Only the stage a case switches on runs: no replacements, links, rules or
// lists, preformatted text, and no document frame.
void OnlyTheStage(EngineFixture& f) {
  f.settings.Replacements.clear();
  f.settings.Autolink = false;
  f.settings.Autoline = false;
  f.settings.AutoOrdered = false;
  f.settings.AutoUnordered = false;
  f.settings.Autotabs = false;
  // Format 2 keeps the text preformatted. That is why the "preformatted" case, whose setup is
  // empty, expects Pre around its input.
  f.settings.Format = 2;
  f.settings.Template = true;  // the caller frames the body: no header
}

// Preformatted text of each flavour around `body`.
ByFlavour Pre(const std::string& body) {
  // Only HTML 4.0 writes its tags in upper case; XHTML and HTML5 share lower case. Every line ends
  // in CR LF, including the one after the closing tag.
  return {"<PRE>\r\n" + body + "\r\n</PRE>\r\n", "<pre>\r\n" + body + "\r\n</pre>\r\n",
          "<pre>\r\n" + body + "\r\n</pre>\r\n"};
}

TEST(Flavours, EveryStageWritesTheWordsOfItsFlavour) {
  const std::string url = "http://example.org/a";
  // Indexing Pre(...) with [0], [1] or [2] takes just one flavour's string, so a case can give
  // each flavour a different body. HTML5 alone adds rel="noopener" beside target="_blank".
  const StageCase cases[] = {
      {"symbols are the same in every flavour",
       [](EngineFixture& f) { f.settings.Replacements = DefaultReplacements(); }, "a < b",
       Pre("a &lt; b")},
      {"web link with target", [](EngineFixture& f) { f.settings.Autolink = true; }, "see " + url,
       ByFlavour{Pre("see <A HREF=\"" + url + "\" TARGET=\"_blank\">" + url + "</A>")[0],
                 Pre("see <a href=\"" + url + "\" target=\"_blank\">" + url + "</a>")[1],
                 Pre("see <a href=\"" + url + "\" target=\"_blank\" rel=\"noopener\">" + url +
                     "</a>")[2]}},
      {"web link without target",
       [](EngineFixture& f) {
         f.settings.Autolink = true;
         // AddTarget is on in the baseline, since the case before writes a target after setting
         // only Autolink.
         f.settings.AddTarget = false;
       },
       "see " + url,
       ByFlavour{Pre("see <A HREF=\"" + url + "\">" + url + "</A>")[0],
                 Pre("see <a href=\"" + url + "\">" + url + "</a>")[1],
                 Pre("see <a href=\"" + url + "\">" + url + "</a>")[2]}},
      {"mail link", [](EngineFixture& f) { f.settings.Autolink = true; }, "me@example.org",
       ByFlavour{Pre("<A HREF=\"mailto:me@example.org\">me@example.org</A>")[0],
                 Pre("<a href=\"mailto:me@example.org\">me@example.org</a>")[1],
                 Pre("<a href=\"mailto:me@example.org\">me@example.org</a>")[2]}},
      {"rule", [](EngineFixture& f) { f.settings.Autoline = true; }, "a\r\n-----\r\nb",
       // HTML5 lets no rule stand inside the preformatted block.
       ByFlavour{Pre("a\r\n<HR>\r\nb")[0], Pre("a\r\n<hr />\r\nb")[1],
                 Pre("a\r\n</pre>\r\n<hr>\r\n<pre>\r\nb")[2]}},
      {"paragraphs",
       [](EngineFixture& f) { f.settings.Format = 0; },
       "one\r\n\r\ntwo",
       {"<P>one</P>\r\n<P>two</P>", "<p>one</p>\r\n<p>two</p>", "<p>one</p>\r\n<p>two</p>"}},
      {"line breaks",
       [](EngineFixture& f) { f.settings.Format = 1; },
       "one\r\ntwo",
       {"<P>one<BR>\r\ntwo</P>", "<p>one<br />\r\ntwo</p>", "<p>one<br>\r\ntwo</p>"}},
      {"unordered list",
       [](EngineFixture& f) {
         f.settings.Format = 1;
         f.settings.AutoUnordered = true;
         f.settings.By42 = true;
       },
       "* a\r\n* b\r\n",
       {"<UL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</UL>\r\n",
        "<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>\r\n",
        "<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>\r\n"}},
      {"ordered list",
       [](EngineFixture& f) {
         f.settings.Format = 1;
         f.settings.AutoOrdered = true;
       },
       "1. a\r\n2. b\r\n",
       {"<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</OL>\r\n",
        "<ol>\r\n<li>a</li>\r\n<li>b</li>\r\n</ol>\r\n",
        "<ol>\r\n<li>a</li>\r\n<li>b</li>\r\n</ol>\r\n"}},
      {"Text Block transformed to a list",
       [](EngineFixture& f) {
         f.settings.Format = 0;
         f.run.ConversionMode = ConversionMode::TextBlock;
         // With TransformToCombo at 3, the block's lines come out as an ordered list, without the
         // final CR LF that the detected lists in the cases above end with.
         f.run.TransformToCombo = 3;
       },
       "a\r\nb",
       {"<OL>\r\n<LI>a</LI>\r\n<LI>b</LI>\r\n</OL>", "<ol>\r\n<li>a</li>\r\n<li>b</li>\r\n</ol>",
        "<ol>\r\n<li>a</li>\r\n<li>b</li>\r\n</ol>"}},
      {"tabs are the same in every flavour",
       [](EngineFixture& f) {
         f.settings.Format = 1;
         // A single leading tab becomes five &nbsp; in every flavour.
         f.settings.Autotabs = true;
       },
       "\tx",
       {"<P>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;x</P>", "<p>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;x</p>",
        "<p>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;x</p>"}},
      {"preformatted", [](EngineFixture&) {}, "a\r\n\r\nb", Pre("a\r\n\r\nb")},
  };
  for (const StageCase& c : cases) {
    for (int flavour = 0; flavour < 3; ++flavour) {
      SCOPED_TRACE(std::string(c.name) + ", flavour " + std::to_string(flavour));
      EngineFixture f;
      // The order matters: the baseline first, then the flavour, then the case's setup. The setup
      // therefore has the last word on any setting the other two touch.
      OnlyTheStage(f);
      f.SetFlavour(flavour);
      c.setup(f);
      // With Template set, the result is only the converted body, so it is compared whole.
      EXPECT_EQ(ConvertText("t", c.input, f.ctx), c.expected[flavour]);
    }
  }
}

// rows are source lines, each split into cells by the chosen separator.
struct TableFlavourCase {
  const char* name;
  bool border;
  std::vector<std::string> rows;
  ByFlavour expected;
};

TEST(Flavours, TableWordsBorderAndSpan) {
  const std::string bordered_cell = "<td style=\"border: 1px solid\"";
  // HTML 4.0 and XHTML both keep the upper-case TABLE BORDER frame. HTML5 turns a visible border
  // into inline styles on the table and on each cell, and drops it when hidden. A row with fewer
  // cells than the widest spans the rest, here colspan 2 for "c". In HTML5 a cell holding only a
  // rule gets no paragraph around it.
  const TableFlavourCase cases[] = {
      {"visible border, a short row spanning",
       true,
       {"a;b", "c"},
       {"<TABLE BORDER=1>\r\n<TR>\r\n<TD><P>a</P></TD>\r\n<TD><P>b</P></TD>\r\n</TR>\r\n"
        "<TR>\r\n<TD COLSPAN=\"2\"><P>c</P></TD>\r\n</TR>\r\n</TABLE>\r\n",
        "<TABLE BORDER=1>\r\n<TR>\r\n<TD><P>a</P></TD>\r\n<TD><P>b</P></TD>\r\n</TR>\r\n"
        "<TR>\r\n<TD COLSPAN=\"2\"><P>c</P></TD>\r\n</TR>\r\n</TABLE>\r\n",
        "<table style=\"border: 1px solid\">\r\n<tr>\r\n" + bordered_cell + "><p>a</p></td>\r\n" +
            bordered_cell + "><p>b</p></td>\r\n</tr>\r\n<tr>\r\n" +
            "<td colspan=\"2\" style=\"border: 1px solid\"><p>c</p></td>\r\n</tr>\r\n"
            "</table>\r\n"}},
      {"no border, a short row spanning",
       false,
       {"a;b", "c"},
       {"<TABLE BORDER=0>\r\n<TR>\r\n<TD><P>a</P></TD>\r\n<TD><P>b</P></TD>\r\n</TR>\r\n"
        "<TR>\r\n<TD COLSPAN=\"2\"><P>c</P></TD>\r\n</TR>\r\n</TABLE>\r\n",
        "<TABLE BORDER=0>\r\n<TR>\r\n<TD><P>a</P></TD>\r\n<TD><P>b</P></TD>\r\n</TR>\r\n"
        "<TR>\r\n<TD COLSPAN=\"2\"><P>c</P></TD>\r\n</TR>\r\n</TABLE>\r\n",
        "<table>\r\n<tr>\r\n<td><p>a</p></td>\r\n<td><p>b</p></td>\r\n</tr>\r\n"
        "<tr>\r\n<td colspan=\"2\"><p>c</p></td>\r\n</tr>\r\n</table>\r\n"}},
      {"cells pass through the cell stages",
       false,
       {"-----;me@example.org"},
       {"<TABLE BORDER=0>\r\n<TR>\r\n<TD><P><HR></P></TD>\r\n"
        "<TD><P><A HREF=\"mailto:me@example.org\">me@example.org</A></P></TD>\r\n</TR>\r\n"
        "</TABLE>\r\n",
        "<TABLE BORDER=0>\r\n<TR>\r\n<TD><P><hr /></P></TD>\r\n"
        "<TD><P><a href=\"mailto:me@example.org\">me@example.org</a></P></TD>\r\n</TR>\r\n"
        "</TABLE>\r\n",
        "<table>\r\n<tr>\r\n<td><hr></td>\r\n"
        "<td><p><a href=\"mailto:me@example.org\">me@example.org</a></p></td>\r\n</tr>\r\n"
        "</table>\r\n"}},
  };
  for (const TableFlavourCase& c : cases) {
    for (int flavour = 0; flavour < 3; ++flavour) {
      SCOPED_TRACE(std::string(c.name) + ", flavour " + std::to_string(flavour));
      EngineFixture f;
      f.SetFlavour(flavour);
      // With SeparatorCombo at 1, the rows split at ';', as "a;b" giving two cells shows.
      f.run.SeparatorCombo = 1;
      f.run.VisibleBorderCheck = c.border;
      EXPECT_EQ(ConvertTable(c.rows, f.ctx), c.expected[flavour]);
    }
  }
}

TEST(Flavours, Html5FrameNamesLanguageAndCharset) {
  Settings s = testing::DefaultTestSettings();
  s.HTML5 = true;
  s.Encoding = "windows-1252";
  // Without a declared charset the page names UTF-8, the bytes it is written in.
  EXPECT_EQ(DocumentHeader("T<&", s, false, "de"),
            "<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n"
            "<title>T<&</title>\r\n<meta name=\"generator\" content=\"Vellicor\">\r\n"
            "</head>\r\n<body>\r\n");
  // With the charset declared (third argument true), the configured windows-1252 is named. With no
  // language given, the html tag has no lang attribute.
  EXPECT_EQ(DocumentHeader("T", s, true),
            "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n"
            "<title>T</title>\r\n<meta name=\"generator\" content=\"Vellicor\">\r\n"
            "</head>\r\n<body>\r\n");
  // The footer ends without a CR LF.
  EXPECT_EQ(DocumentFooter(s), "</body>\r\n</html>");
}

TEST(Flavours, ConvertTextFramesAnHtml5Document) {
  EngineFixture f;
  f.SetFlavour(kHtml5Flavour);
  f.run.DocumentLanguage = "fr";
  // The expected page is the same header DocumentHeader builds, with the run's DocumentLanguage as
  // lang. Paragraphs go around the rule, and the footer follows the last paragraph directly.
  EXPECT_EQ(ConvertText("x", "a\r\n-----\r\nb", f.ctx),
            DocumentHeader("x", f.settings, false, "fr") +
                "<p>a</p>\r\n<hr>\r\n<p>b</p></body>\r\n</html>");
}

TEST(Flavours, SetOutputFlavourKeepsOneSwitchOn) {
  EngineFixture f;
  f.SetFlavour(kHtml5Flavour);
  // Choosing a flavour also sets the run's tags, shown here by the rule element.
  EXPECT_TRUE(f.settings.HTML5);
  EXPECT_FALSE(f.settings.XHTML);
  EXPECT_EQ(f.run.Tags.RuleElement, "<hr>");
  EXPECT_EQ(FlavourOfSettings(f.settings), kHtml5Flavour);
  f.SetFlavour(3);  // no such flavour: nothing changes
  EXPECT_TRUE(f.settings.HTML5);
  f.SetFlavour(kXhtmlFlavour);
  EXPECT_FALSE(f.settings.HTML5);
  EXPECT_TRUE(f.settings.XHTML);
  EXPECT_EQ(FlavourOfSettings(f.settings), kXhtmlFlavour);
  f.SetFlavour(kHtml5Flavour);
  // Going from HTML5 back to HTML 4.0 clears both switches.
  f.SetFlavour(kHtml4Flavour);
  EXPECT_FALSE(f.settings.HTML5);
  EXPECT_FALSE(f.settings.XHTML);
  // A file that says both: HTML5 wins, its own key being the newer choice.
  Settings both;
  both.XHTML = both.HTML5 = true;
  EXPECT_EQ(FlavourOfSettings(both), kHtml5Flavour);
}

TEST(Flavours, TargetCharsetFollowsTheFrame) {
  struct Case {
    int flavour;
    bool declare;
    const char* charset;
  };
  // Without DeclareCharset only HTML5 records a charset, UTF-8. With it, every flavour records the
  // configured ISO-8859-1, and in HTML5 the meta tag names the same value.
  const Case cases[] = {
      {kHtml4Flavour, false, ""},          {kXhtmlFlavour, false, ""},
      {kHtml5Flavour, false, "UTF-8"},     {kHtml4Flavour, true, "ISO-8859-1"},
      {kXhtmlFlavour, true, "ISO-8859-1"}, {kHtml5Flavour, true, "ISO-8859-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flavour) + (c.declare ? " declared" : ""));
    EngineFixture f;
    f.SetFlavour(c.flavour);
    f.settings.Encoding = "ISO-8859-1";
    f.run.DeclareCharset = c.declare;
    const auto document =
        ConvertToDocument("t", "x\r\n", TextEncoding{}, nullptr, f.settings, f.run, f.observer);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->declared_charset, c.charset);
    if (c.flavour == kHtml5Flavour) {
      EXPECT_NE(document->html.find(std::string("<meta charset=\"") + c.charset + "\">"),
                std::string::npos);
    }
  }
}

// %ENCODING% names the charset the page is written in: the chosen one, UTF-8
// in HTML5, or with none chosen the source's own in the older flavours (it
// once said "none", a charset no browser knows). The bytes stay those of the
// charset declared before: the source's own encoding with none chosen.
TEST(Flavours, TemplatesNameTheCharsetThePageIsWrittenIn) {
  // The template holds both placeholders, but only what %ENCODING% became, at the start of the
  // page, is checked.
  const std::string page = "<meta charset=\"%ENCODING%\">\r\n%MAINTEXT%\r\n";
  struct Case {
    int flavour;
    const char* encoding;
    const char* source;   // the source's encoding
    const char* named;    // what %ENCODING% became
    const char* charset;  // the charset that decides the target's bytes
  };
  // With "none" chosen, HTML 4.0 and XHTML name the source's encoding, except UTF-16LE, which is
  // named UTF-8, and declared_charset stays "none". HTML5 with "none" names and declares UTF-8. A
  // charset that is actually chosen is named and declared in every flavour.
  const Case cases[] = {
      {kHtml4Flavour, "none", "UTF-8", "UTF-8", "none"},
      {kXhtmlFlavour, "none", "windows-1252", "windows-1252", "none"},
      {kHtml4Flavour, "none", "UTF-16LE", "UTF-8", "none"},
      {kHtml4Flavour, "iso-8859-2", "UTF-8", "iso-8859-2", "iso-8859-2"},
      {kHtml5Flavour, "none", "windows-1252", "UTF-8", "UTF-8"},
      {kHtml5Flavour, "windows-1252", "UTF-8", "windows-1252", "windows-1252"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flavour) + " " + c.encoding + " " + c.source);
    EngineFixture f;
    f.SetFlavour(c.flavour);
    f.settings.Encoding = c.encoding;
    const auto document = ConvertToDocument("t", "x\r\n", TextEncoding{c.source, false}, &page,
                                            f.settings, f.run, f.observer);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->html.starts_with(std::string("<meta charset=\"") + c.named + "\">"));
    EXPECT_EQ(document->declared_charset, c.charset);
  }
}

// Smart punctuation is written as characters where the page's charset has
// them (UTF-8, Windows-1252) and as named entities where it lacks them, with
// and without a template, whole and streamed alike.
TEST(ConvertToDocument, SpellsSmartPunctuationForThePagesCharset) {
  struct Case {
    const char* encoding;
    bool with_template;
    const char* quoted;
  };
  // windows-1252 expects the same byte string as UTF-8, while ISO-8859-1 expects the named
  // entities, with or without a template.
  const Case cases[] = {
      {"UTF-8", false, "\xE2\x80\x9Cyes\xE2\x80\x9D"},
      {"windows-1252", false, "\xE2\x80\x9Cyes\xE2\x80\x9D"},
      {"ISO-8859-1", false, "&ldquo;yes&rdquo;"},
      {"ISO-8859-1", true, "&ldquo;yes&rdquo;"},
      {"UTF-8", true, "\xE2\x80\x9Cyes\xE2\x80\x9D"},
  };
  const std::string page = "%ENCODING%|%MAINTEXT%";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + (c.with_template ? " template" : ""));
    EngineFixture f;
    f.SetFlavour(kHtml5Flavour);
    f.settings.SmartPunctuation = true;
    f.settings.Encoding = c.encoding;
    // DeclareCharset makes the chosen encoding the page's charset even in HTML5, which otherwise
    // names UTF-8.
    f.run.DeclareCharset = true;
    const auto document =
        ConvertToDocument("t", "\"yes\"\r\n", TextEncoding{}, c.with_template ? &page : nullptr,
                          f.settings, f.run, f.observer);
    ASSERT_TRUE(document.has_value());
    // On a miss, the whole page is printed to show what was written instead.
    EXPECT_NE(document->html.find(c.quoted), std::string::npos) << document->html;
  }
}

}  // namespace
}  // namespace vellicor

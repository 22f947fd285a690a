/*
 * Tests heading detection, heading ids, the contents list and whole-page conversion with headings.
 * DetectHeadings takes converted text, a TagSet and a PageHeadings record. It wraps underlined
 * lines and lone numbered lines in heading tags and records each id in the PageHeadings, so later
 * headings of the same page get distinct ids. ContentsList turns a list of Heading values into
 * nested lists of links, and ConvertText ties both into a full conversion driven by the
 * EngineFixture settings. TagSetForFlavour decides how tags are spelled: flavour 0 and the
 * fixture's default give capitals, and flavours 1 and 2 give lower case.
 */
#include "engine/headings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/convert.h"
#include "engine_test_support.h"

namespace vellicor {
namespace {

using testing::EngineFixture;

// One table row: name labels a failure through SCOPED_TRACE, input goes to DetectHeadings, and
// expected is the exact text it must return.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(DetectHeadings, UnderlinedAndNumberedLines) {
  const TagSet tags = TagSetForFlavour(1);
  // An underline counts when it is at least half the title's length, so the 12-letter Installation
  // takes 6 marks but not 5; '=' gives h1 and '-' gives h2. A number group gives the depth, so 2.3
  // gives h2 and seven groups are capped at h6, with ids prefixed section-. The underline line is
  // dropped and CR LF ends are kept. Text that only looks numbered, such as a version, year,
  // sentence or list, is left as it came.
  const TextCase cases[] = {
      {"= makes h1, the underline goes", "Title\r\n=====\r\nText",
       "<h1 id=\"title\">Title</h1>\r\nText"},
      {"- makes h2", "\r\nSub part\r\n--------\r\n", "\r\n<h2 id=\"sub-part\">Sub part</h2>\r\n"},
      {"half the length is enough", "Installation\r\n======",
       "<h1 id=\"installation\">"
       "Installation</h1>"},
      {"less than half stays", "Installation\r\n=====\r\n", "Installation\r\n=====\r\n"},
      {"a longer underline than the page", "Notes\r\n" + std::string(500, '-') + "\r\n",
       "<h2 id=\"notes\">Notes</h2>\r\n"},
      {"mixed underline stays", "Title\r\n=-=-=-\r\n", "Title\r\n=-=-=-\r\n"},
      {"an empty row between stays", "Title\r\n\r\n=====\r\n", "Title\r\n\r\n=====\r\n"},
      {"the last line of a paragraph stays", "Some words\r\nTitle\r\n=====\r\n",
       "Some words\r\nTitle\r\n=====\r\n"},
      {"over- and underlined", "=====\r\nTitle\r\n=====\r\n",
       "=====\r\n<h1 id=\"title\">Title</h1>\r\n"},
      {"heading right after a heading", "One\r\n===\r\nTwo\r\n---\r\n",
       "<h1 id=\"one\">One</h1>\r\n<h2 id=\"two\">Two</h2>\r\n"},
      {"bulleted line stays", "* item\r\n------\r\n", "* item\r\n------\r\n"},
      {"blanks around are left out", "  Centred  \r\n  =======\r\n",
       "<h1 id=\"centred\">Centred</h1>\r\n"},
      {"numbered alone", "Text\r\n\r\n2.3 Building\r\n\r\nMore",
       "Text\r\n\r\n<h2 id=\"section-2-3-building\">2.3 Building</h2>\r\n\r\nMore"},
      {"numbered with dot, depth 1", "1. Introduction",
       "<h1 id=\"section-1-introduction\">"
       "1. Introduction</h1>"},
      {"depth capped at 6", "1.2.3.4.5.6.7 Deep\r\n",
       "<h6 id=\"section-1-2-3-4-5-6-7-deep\">1.2.3.4.5.6.7 Deep</h6>\r\n"},
      {"a release stays", "2.3.1 released\r\n", "2.3.1 released\r\n"},
      {"a version and a date stay", "1.0 (2019-01-01)\r\n", "1.0 (2019-01-01)\r\n"},
      {"a year stays", "2026 Changes\r\n", "2026 Changes\r\n"},
      {"a list item with a comma stays", "3. A kernel 2.4, 2.6 or later\r\n",
       "3. A kernel 2.4, 2.6 or later\r\n"},
      {"a sentence stays", "2 Then run it.\r\n", "2 Then run it.\r\n"},
      {"a lead-in stays", "2. For other drives:\r\n", "2. For other drives:\r\n"},
      {"an indented bulleted line stays", "  * item\r\n    ======\r\n",
       "  * item\r\n    ======\r\n"},
      {"not alone: line after", "1 First\r\nsecond\r\n", "1 First\r\nsecond\r\n"},
      {"not alone: line before", "first\r\n1 First\r\n", "first\r\n1 First\r\n"},
      {"a list stays a list", "1. One\r\n2. Two\r\n", "1. One\r\n2. Two\r\n"},
      {"rule run inside stays", "1 A ----- b\r\n", "1 A ----- b\r\n"},
      {"too long for a heading",
       "1 This line goes on and on, as a sentence would, far beyond what a heading holds\r\n",
       "1 This line goes on and on, as a sentence would, far beyond what a heading holds\r\n"},
      {"markup and entities kept, left out of the id",
       "<a href=\"http://x.y\">http://x.y</a> &amp; more\r\n==========\r\n",
       "<h1 id=\"http-x-y-more\"><a href=\"http://x.y\">http://x.y</a> &amp; more</h1>\r\n"},
      {"nothing to read stays", "&lt;&gt;\r\n=====\r\n", "&lt;&gt;\r\n=====\r\n"},
      {"empty text", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh PageHeadings for each row, so an id taken by one row cannot add a suffix in the
    // next.
    PageHeadings page;
    EXPECT_EQ(DetectHeadings(c.input, tags, page), c.expected);
  }
}

TEST(DetectHeadings, IdsAreUniqueWithinThePage) {
  // Add returns the id for a depth and a heading text; the depth plays no part in the suffix, only
  // the ids already taken on this page do.
  PageHeadings page;
  EXPECT_EQ(page.Add(1, "Notes"), "notes");
  EXPECT_EQ(page.Add(2, "Notes"), "notes-2");
  EXPECT_EQ(page.Add(2, "Notes 2"), "notes-2-2");  // "notes-2" is taken
  // Letter case is folded before comparing, so lowercase notes collides with Notes and takes the
  // next free suffix, notes-3.
  EXPECT_EQ(page.Add(2, "notes"), "notes-3");
  // With entities alone nothing readable is left, so the id falls back to section.
  EXPECT_EQ(page.Add(1, "&lt;&amp;&gt;"), "section");
  // The two leading bytes above 0x7F are left out of the id, and the blank becomes a hyphen.
  EXPECT_EQ(page.Add(1,
                     "\xC3\x9C"
                     "ber uns"),
            "ber-uns");
  EXPECT_EQ(page.Add(1, "3 Build"), "section-3-build");
}

// Thousands of headings of one text: each id is found in constant time.
TEST(DetectHeadings, ThousandsOfEqualHeadingsTakeLinearTime) {
  std::string text;
  // 50000 copies of the same h1 with blank rows between, so each one after the first must take a
  // numeric suffix and the last one is same-50000.
  for (int i = 0; i < 50000; ++i) text += "Same\r\n====\r\n\r\n";
  PageHeadings page;
  const auto start = std::chrono::steady_clock::now();
  const std::string html = DetectHeadings(text, TagSetForFlavour(2), page);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_NE(html.find("id=\"same-50000\""), std::string::npos);
  // Over 50000 headings, the five-second limit separates constant time per id from a rescan of
  // every earlier suffix, which grows quadratically.
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(ContentsList, NestsByDepth) {
  // Rows read as depth, id and text; the text may hold markup, which the entry strips while
  // keeping the words.
  const std::vector<Heading> headings = {
      {1, "a", "A"}, {2, "b", "B <a href=\"x\">link</a>"},
      {3, "c", "C"}, {2, "d", "D"},
      {1, "e", "E"}, {3, "f", "F"},
  };
  // A deeper heading opens a nested list inside the open item, and each item closes only when a
  // heading at its depth or above follows or the list ends; E to F jumps from depth 1 to 3 yet
  // nests one level only.
  EXPECT_EQ(ContentsList(headings, TagSetForFlavour(1)),
            "<ul>\r\n"
            "<li><a href=\"#a\">A</a>\r\n"
            "<ul>\r\n"
            "<li><a href=\"#b\">B link</a>\r\n"
            "<ul>\r\n"
            "<li><a href=\"#c\">C</a></li>\r\n"
            "</ul>\r\n"
            "</li>\r\n"
            "<li><a href=\"#d\">D</a></li>\r\n"
            "</ul>\r\n"
            "</li>\r\n"
            "<li><a href=\"#e\">E</a>\r\n"
            "<ul>\r\n"
            "<li><a href=\"#f\">F</a></li>\r\n"
            "</ul>\r\n"
            "</li>\r\n"
            "</ul>");
  // A first heading deeper than a later one does not nest: depth 2 then depth 1 stand side by side
  // in one list, spelled in capitals under flavour 0.
  EXPECT_EQ(ContentsList({{2, "x", "X"}, {1, "y", "Y"}}, TagSetForFlavour(0)),
            "<UL>\r\n<LI><A HREF=\"#x\">X</A></LI>\r\n<LI><A HREF=\"#y\">Y</A></LI>\r\n</UL>");
  // No headings give an empty string, not an empty list.
  EXPECT_EQ(ContentsList({}, TagSetForFlavour(0)), "");
}

// Whole pages: the headings stand between the paragraphs, with the empty
// lines around them only setting them apart.
TEST(ConvertText, HeadingsStandBetweenParagraphs) {
  // Flavour 2 writes lower-case tags and TextBlock mode groups lines into paragraphs; Headings
  // switches detection on for the conversion.
  EngineFixture f;
  f.SetFlavour(2);
  f.settings.Headings = true;
  f.run.ConversionMode = ConversionMode::TextBlock;
  const std::string text =
      "Vellicor\r\n========\r\n\r\nTurns text into pages.\r\n\r\n\r\n1 Building\r\n\r\n"
      "Run make.\r\nThen run it.\r\n\r\n1.1 Options\r\n\r\nSee <b> & www.example.org\r\n"
      "---------------------\r\n";
  // Blank lines around a heading vanish instead of making empty paragraphs. In the last heading
  // the angle brackets are escaped and the web address is linked as in body text, while its id
  // keeps only the readable words.
  EXPECT_EQ(ConvertText("", text, f.ctx),
            "<h1 id=\"vellicor\">Vellicor</h1>\r\n"
            "<p>Turns text into pages.</p>\r\n"
            "<h1 id=\"section-1-building\">1 Building</h1>\r\n"
            "<p>Run make.<br>\r\nThen run it.</p>\r\n"
            "<h2 id=\"section-1-1-options\">1.1 Options</h2>\r\n"
            "<h2 id=\"see-b-www-example-org\">See &lt;b&gt; & <a "
            "href=\"http://www.example.org\" target=\"_blank\" rel=\"noopener\">"
            "www.example.org</a></h2>\r\n");
  f.settings.Format = kFormatLineBreaks;
  f.run.TransformToCombo = kTransformToLineBreaks;
  EXPECT_EQ(ConvertText("", "Title\r\n=====\r\n\r\nOne\r\ntwo\r\n\r\n\r\n2 Next\r\n", f.ctx),
            "<h1 id=\"title\">Title</h1>\r\n<p>One<br>\r\ntwo</p>\r\n"
            "<h1 id=\"section-2-next\">2 Next</h1>\r\n");
}

TEST(ConvertText, ContentsGoAtTheTopOfTheBodyOrToTheCaller) {
  EngineFixture f;
  f.settings.Contents = true;  // finds the headings it lists
  const std::string text = "Title\r\n=====\r\n\r\nText\r\n\r\nPart\r\n----\r\n\r\nMore\r\n";
  // With no place given for the contents, the list is written right after the opening BODY tag,
  // ahead of the first heading.
  const std::string page = ConvertText("T", text, f.ctx);
  EXPECT_NE(page.find("<BODY>\r\n<UL>\r\n<LI><A HREF=\"#title\">Title</A>\r\n<UL>\r\n"
                      "<LI><A HREF=\"#part\">Part</A></LI>\r\n</UL>\r\n</LI>\r\n</UL>\r\n"
                      "<H1 ID=\"title\">Title</H1>\r\n<P>Text</P>\r\n<H2 ID=\"part\">"),
            std::string::npos)
      << page;
  std::string contents;
  // Given a string pointer, ConvertText hands the list to the caller and leaves it out of the
  // body.
  const std::string body = ConvertText("T", text, f.ctx, &contents);
  EXPECT_EQ(body.find("<UL>"), std::string::npos);
  EXPECT_TRUE(contents.starts_with("<UL>\r\n<LI><A HREF=\"#title\">"));
  // No headings, no list; preformatted text has none.
  EXPECT_EQ(ConvertText("T", "Just text\r\n", f.ctx).find("<UL>"), std::string::npos);
  f.settings.Format = kFormatPreformatted;
  // Preformatted output finds no headings, so no H1 appears.
  EXPECT_EQ(ConvertText("T", text, f.ctx).find("<H1"), std::string::npos);
}

// An entry of the contents reads as the heading it links to, also where
// smart punctuation changes the heading's marks after the heading stage.
TEST(ConvertText, ContentsEntriesReadAsTheirHeadingsWithSmartPunctuation) {
  EngineFixture f;
  f.SetFlavour(2);
  f.settings.Contents = true;
  // Smart punctuation runs after heading detection, so the check is that the contents entry
  // carries the same changed marks as the heading, not the raw quotes and dashes of the source.
  f.settings.SmartPunctuation = true;
  f.run.ConversionMode = ConversionMode::TextBlock;
  const std::string shown = "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s here";
  std::string contents;
  const std::string body = ConvertText(
      "", "\"Quoted\" -- it's here\r\n==================\r\n\r\nText\r\n", f.ctx, &contents);
  // Both the h1 and the contents link must end with the same shown text.
  EXPECT_NE(body.find(">" + shown + "</h1>"), std::string::npos) << body;
  EXPECT_NE(contents.find(">" + shown + "</a>"), std::string::npos) << contents;
}

}  // namespace
}  // namespace vellicor

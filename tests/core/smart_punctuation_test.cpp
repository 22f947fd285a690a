/*
 * Tests SmartenPunctuation against fixed tables of input and expected output: which quotes open or
 * close, when hyphen and full-stop runs become dashes or HELLIP, and which spans (links,
 * addresses, tags and entities) pass through unchanged. RunCases builds the TagSet for a flavour
 * once and compares each case under its own trace label. Further tests cover the named-entity
 * spelling and CharsetHoldsSmartPunctuation, the stage's place after ReplaceSymbols and
 * DetectLinks, a random check that converting line by line gives the same text as converting the
 * whole, and HoldsNumber.
 */
#include "engine/smart_punctuation.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/links.h"
#include "engine/symbols.h"

namespace vellicor {
namespace {

// The marks as UTF-8, to keep the cases readable.
#define LDQ "\xE2\x80\x9C"
#define RDQ "\xE2\x80\x9D"
#define LSQ "\xE2\x80\x98"
#define RSQ "\xE2\x80\x99"
#define NDASH "\xE2\x80\x93"
#define MDASH "\xE2\x80\x94"
#define HELLIP "\xE2\x80\xA6"

// One table row; name serves only as the trace label, and expected is compared byte for byte.
struct SmartCase {
  const char* name;
  std::string input;
  std::string expected;
};

// Defaults are the HTML 4 flavour and literal characters; callers pass kXhtmlFlavour,
// kHtml5Flavour or kNamedEntities to reach the other tag sets and spellings.
void RunCases(const std::vector<SmartCase>& cases, int flavour = kHtml4Flavour,
              PunctuationSpelling spelling = PunctuationSpelling::kCharacters) {
  const TagSet tags = TagSetForFlavour(flavour);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SmartenPunctuation(c.input, tags, spelling), c.expected);
  }
}

TEST(SmartenPunctuation, QuotesOpenAfterABlankALineStartOrAnOpener) {
  // A quote opens after a blank, a line start, a bracket, a dash, a TAB or a no-break space, and
  // closes after a word, so inside a word it becomes RSQ. Quotes that never close stay openers. In
  // "the '90s" the quote follows a blank, yet before the digits it becomes RSQ.
  RunCases({
      {"double quotes", "He said \"yes\".", "He said " LDQ "yes" RDQ "."},
      {"at the line start", "\"Yes\"\r\n\"No\"", LDQ "Yes" RDQ "\r\n" LDQ "No" RDQ},
      {"after a bracket", "(\"a\") [\"b\"]", "(" LDQ "a" RDQ ") [" LDQ "b" RDQ "]"},
      {"single inside double", "\"'Hi,' she said\"", LDQ LSQ "Hi," RSQ " she said" RDQ},
      {"apostrophes inside words", "don't, it's, rock'n'roll",
       "don" RSQ "t, it" RSQ "s, rock" RSQ "n" RSQ "roll"},
      {"a decade keeps its apostrophe", "the '90s and 'quoted'",
       "the " RSQ "90s and " LSQ "quoted" RSQ},
      {"after a dash", "word" MDASH "\"quote\"", "word" MDASH LDQ "quote" RDQ},
      {"after a TAB and a no-break space", "\t\"a\"\xC2\xA0\"b\"",
       "\t" LDQ "a" RDQ "\xC2\xA0" LDQ "b" RDQ},
      {"quotes that never close", "\"open \"again 'and 'on",
       LDQ "open " LDQ "again " LSQ "and " LSQ "on"},
      {"a lone quote", "\"", LDQ},
      {"quotes only", "\"\"\"'", LDQ LDQ LDQ LSQ},
      {"a closing quote after a word ends the line", "end\"\r\n", "end" RDQ "\r\n"},
  });
}

TEST(SmartenPunctuation, DashesBetweenWordsAndThreeFullStops) {
  // Two hyphens give NDASH and three give MDASH only between words or spaced blanks. A run at a
  // line start or end, one before a letter after a blank (--help), and runs of one or four or more
  // hyphens all stay as written. Only exactly three full stops become HELLIP.
  RunCases({
      {"en dash between numbers", "pages 10--20", "pages 10" NDASH "20"},
      {"em dash between words", "this---that", "this" MDASH "that"},
      {"spaced dashes", "this -- that --- more", "this " NDASH " that " MDASH " more"},
      {"an option stays", "use --help or ---x or -- ", "use --help or ---x or -- "},
      {"at the line start and end", "--a\r\nb--\r\n-- sig", "--a\r\nb--\r\n-- sig"},
      {"one hyphen and four stay", "a-b a----b -x-", "a-b a----b -x-"},
      {"a rule run stays", "-----", "-----"},
      {"ellipsis", "Wait... what...", "Wait" HELLIP " what" HELLIP},
      {"two and four full stops stay", "a.. b.... c", "a.. b.... c"},
      {"ellipsis then a closing quote", "\"Wait...\"", LDQ "Wait" HELLIP RDQ},
      {"non-ASCII letters are words", "\xC3\xA9t\xC3\xA9--hiver",
       "\xC3\xA9t\xC3\xA9" NDASH "hiver"},
  });
}

TEST(SmartenPunctuation, LinksAddressesTagsAndEntitiesStayAsWritten) {
  // The anchor's attribute and text hold --, ... and quotes that must not change, and the whole
  // anchor counts as a word, so the quote after it closes.
  const std::string link =
      "<A HREF=\"http://x.org/a--b...\" TARGET=\"_blank\">http://x.org/a--b...</A>";
  const std::string xlink = "<a href=\"mailto:o'neil@x.org\">o'neil@x.org</a>";
  // Plain addresses without a tag are also left alone, including the apostrophe in o'neil. A tag
  // with no end protects the text up to the line end. &quot;, &#39; and &apos; are curled like the
  // marks, while other entities and a bare ampersand stay as written.
  RunCases({
      {"a link is skipped and counts as a word", "\"" + link + "\" it's",
       LDQ + link + RDQ " it" RSQ "s"},
      {"an address that is no link", "see http://x.org/a--b... or o'neil@x.org 'ok'",
       "see http://x.org/a--b... or o'neil@x.org " LSQ "ok" RSQ},
      {"www address", "www.a--b.org...", "www.a--b.org..."},
      {"a tag keeps its attribute quotes", "<b class=\"x\">\"bold\"</b>",
       "<b class=\"x\">" LDQ "bold" RDQ "</b>"},
      {"a tag without its end runs to the line end", "<b class=\"x\r\n\"a\"",
       "<b class=\"x\r\n" LDQ "a" RDQ},
      {"a lone less-than sign is no tag", "a < \"b\"", "a < " LDQ "b" RDQ},
      {"quote entities are quotes", "&quot;a&quot; &#39;b&#39; &apos;c&apos;",
       LDQ "a" RDQ " " LSQ "b" RSQ " " LSQ "c" RSQ},
      {"other entities stay", "&lt;--&gt; &copy;... &amp;", "&lt;--&gt; &copy;" HELLIP " &amp;"},
      {"an ampersand that starts no entity", "a & \"b\" &x", "a & " LDQ "b" RDQ " &x"},
      {"a rule element", "<HR>\r\n\"a\"", "<HR>\r\n" LDQ "a" RDQ},
  });
  // The lowercase anchor with an apostrophe in its address is checked under the XHTML tag set.
  RunCases({{"the XHTML link words", "\"" + xlink + "\"", LDQ + xlink + RDQ}}, kXhtmlFlavour);
}

TEST(SmartenPunctuation, NamedEntitiesWhereTheCharsetLacksTheMarks) {
  RunCases({{"every mark", "\"a\" 'b' c--d e---f g...",
             "&ldquo;a&rdquo; &lsquo;b&rsquo; c&ndash;d e&mdash;f g&hellip;"}},
           kHtml5Flavour, PunctuationSpelling::kNamedEntities);
  // "none" and the charsets that hold the marks give true; ISO-8859-1 and an unknown name give
  // false, the case the entity spelling is for.
  EXPECT_TRUE(CharsetHoldsSmartPunctuation("none"));
  EXPECT_TRUE(CharsetHoldsSmartPunctuation("UTF-8"));
  EXPECT_TRUE(CharsetHoldsSmartPunctuation("windows-1252"));
  EXPECT_FALSE(CharsetHoldsSmartPunctuation("ISO-8859-1"));
  EXPECT_FALSE(CharsetHoldsSmartPunctuation("no-such-charset"));
}

// The default replacements turn every double quote into "&quot;" before the
// links are looked for: the stage after them still curls the quotes, and
// leaves the addresses the link stage cut at those entities alone.
TEST(SmartenPunctuation, FollowsSymbolReplacementAndLinkDetection) {
  const TagSet tags = TagSetForFlavour(kHtml5Flavour);
  const std::string linked = DetectLinks(
      ReplaceSymbols("\"http://x.org/a--b\" and \"me@x.org\"...", DefaultReplacements()), tags,
      false);
  // The &quot; entities that ReplaceSymbols left around each anchor come back as LDQ and RDQ, the
  // href quotes stay plain, the -- inside the address stays, and the final ... becomes HELLIP.
  EXPECT_EQ(SmartenPunctuation(linked, tags, PunctuationSpelling::kCharacters),
            LDQ "<a href=\"http://x.org/a--b\">http://x.org/a--b</a>" RDQ " and " LDQ
                "<a href=\"mailto:me@x.org\">me@x.org</a>" RDQ HELLIP);
}

TEST(SmartenPunctuation, ALineAtATimeGivesTheSameText) {
  // The pieces include CRLF, unclosed tags, a bare "<" and a lone UTF-8 lead byte, so that line
  // splits fall inside every construct.
  static const char* const kPieces[] = {
      "\"",       "'",      "--",    "---",  "-",   "...",     "..",          ".",
      " ",        "\t",     "\r\n",  "word", "9",   "(",       "<b x=\"1\">", "<A HREF=\"u\">",
      "</A>",     "&quot;", "&#39;", "&",    "a@b", "http://", "<",           "\xE2\x80\x94",
      "\xC3\xA9", "\xE2"};
  std::mt19937 random(251213);
  const TagSet tags = TagSetForFlavour(kHtml4Flavour);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) text += kPieces[random() % std::size(kPieces)];
    std::string by_lines;
    std::size_t from = 0;
    // Each slice keeps its CRLF (end + 2), so the slices rebuild the text exactly: "a\r\nb"
    // becomes "a\r\n" and "b".
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", from)) {
      by_lines += SmartenPunctuation(text.substr(from, end + 2 - from), tags,
                                     PunctuationSpelling::kCharacters);
      from = end + 2;
    }
    // The rest after the last CRLF, which may be empty, is converted as well.
    by_lines += SmartenPunctuation(text.substr(from), tags, PunctuationSpelling::kCharacters);
    // Equality shows that no decision reaches across a CRLF. ASSERT stops at the first failing
    // round and prints its text.
    ASSERT_EQ(SmartenPunctuation(text, tags, PunctuationSpelling::kCharacters), by_lines)
        << ::testing::PrintToString(text);
  }
}

TEST(HoldsNumber, DigitsWithoutLetters) {
  // Digits count as a number alongside signs, separators, dashes, quotes, blanks or dots; empty
  // text, text with no digit and any letter (km, a1) give false.
  for (const char* number : {"1", "-3", "1,5", "10--20", "5'11\"", " 3.14 ", "1...9", "12:30"}) {
    EXPECT_TRUE(HoldsNumber(number)) << number;
  }
  for (const char* words : {"", "...", "\"", "a1", "10 km", "it's 3"}) {
    EXPECT_FALSE(HoldsNumber(words)) << words;
  }
}

}  // namespace
}  // namespace vellicor

/*
 * Checks ReadRtf, which turns RTF bytes into a DecodedText holding UTF-8 text with CR LF line ends
 * and an encoding, and LooksLikeRtf, which judges bytes by how they start. Whole documents are
 * read from fixture files and compared with a fixed text. Table-driven cases feed short RTF
 * strings and compare only the text, each under a SCOPED_TRACE with its name so a failure says
 * which case broke. Malformed, very deep and random input must still give the text read so far, or
 * at least valid UTF-8, without a crash or a hang.
 */
#include "text/rtf_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace vellicor {
namespace {

using namespace std::string_literals;

// Opens the fixture in binary mode so CR LF pairs and 8-bit bytes reach the reader untouched. A
// missing file fails the calling test through EXPECT_TRUE, naming the file, and yields empty text,
// so the later comparison fails as well instead of crashing.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VELLICOR_TEST_DATA_DIR) + "/rtf/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of tests/data/rtf/sample.md as both word processors lay it out:
// list bullets and table cells kept, headers, footers and tables of the
// document left out.
const std::string kSampleText =
    "Harbour notes\r\n"
    "First paragraph with \u201Ccurly quotes\u201D, an em dash \u2014 and caf\u00E9, "
    "na\u00EFve, 1 \u20AC each.\r\n"
    "Cyrillic: \u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440. Greek: "
    "\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1. Japanese: "
    "\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8. Emoji: \U0001F600 end.\r\n"
    "\u2022\tapple\r\n"
    "\u2022\tpear\r\n"
    "Name\tCount\r\n"
    "Ann\t3\r\n"
    "Bob\t12\r\n";

// Both fixtures hold the same sample and must both give kSampleText; they differ only in what
// comes before the last line.
TEST(RtfReader, ReadsWhatWordProcessorsWrite) {
  const DecodedText libreoffice = ReadRtf(Fixture("libreoffice_sample.rtf"));
  EXPECT_EQ(libreoffice.text, kSampleText + "Last line.\r\n");
  // The extra parentheses keep the comma inside the braced TextEncoding from splitting the macro's
  // arguments.
  EXPECT_EQ(libreoffice.encoding, (TextEncoding{"windows-1252", false}));

  // This writer adds an empty paragraph before the last one.
  const DecodedText pandoc = ReadRtf(Fixture("pandoc_sample.rtf"));
  // Only the text is checked for this fixture, so its encoding may differ without failing the
  // test.
  EXPECT_EQ(pandoc.text, kSampleText + "\r\nLast line.\r\n");
}

// One hand-made file gathers the older constructs; each expected line maps to the construct noted
// beside it, so a failing diff points at the part that broke.
TEST(RtfReader, ReadsCodePagesEscapesAndSkipsDestinations) {
  const DecodedText handmade = ReadRtf(Fixture("handmade_legacy.rtf"));
  EXPECT_EQ(
      handmade.text,
      "\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440!\r\n"  // \'hh in code page 1251
      "\u65E5\u672C\r\n"                 // double-byte escapes in a Shift_JIS font
      "\u65E5\u672C and \u00E9\r\n"      // \u with two and one fallback bytes skipped
      "visible\r\n"                      // unknown \* destination with a nested group
      "deep nesting\r\n"                 // nested groups
      "after pictures\r\n"               // pictures, shape pictures, objects
      "link text\r\n"                    // field result without its instruction
      "beforeafter bin\r\n"              // \bin data holding braces and a backslash
      "1.\tfirst item\r\n"               // list number kept
      "Cell A\tCell B\r\n"               // table row
      "Last paragraph without a mark");  // no line end added at the end
  // One run uses a Shift_JIS font, yet the reported encoding is windows-1251.
  EXPECT_EQ(handmade.encoding, (TextEncoding{"windows-1251", false}));
}

// A table case: a name for SCOPED_TRACE, the RTF bytes and the text ReadRtf must give. The
// std::string members let a case hold zero bytes built with the s suffix.
struct RtfCase {
  const char* name;
  std::string rtf;
  std::string text;
};

// One space after a control word delimits it and is dropped. In "a\b b\b0  c", the space after \b
// goes, the first space after \b0 goes and the second one stays, which gives "ab c".
TEST(RtfReader, ControlWordsAndSymbols) {
  const RtfCase cases[] = {
      {"delimiting space is not text", R"({\rtf1 a\b b\b0  c})", "ab c"},
      {"parameter ends the word", R"({\rtf1 a\fs24x})", "ax"},
      {"negative parameter", R"({\rtf1 a\li-360 b})", "ab"},
      {"breaks", R"({\rtf1 a\par b\line c\page d\sect e})", "a\r\nb\r\nc\r\nd\r\ne"},
      {"backslash before a line end is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", "a\r\nb\r\nc"},
      {"line ends in the source are no text", "{\\rtf1 a\r\nb\nc\rd}", "abcd"},
      {"last paragraph mark ends the last line", R"({\rtf1 a\par })", "a\r\n"},
      {"escaped characters", R"({\rtf1 \\ \{ \}})", "\\ { }"},
      {"special characters",
       R"({\rtf1 \tab|\~|\-|\_|\emdash|\endash|\bullet|\lquote\rquote\ldblquote\rdblquote})",
       "\t|\u00A0||\u2011|\u2014|\u2013|\u2022|\u2018\u2019\u201C\u201D"},
      {"unknown words and symbols are ignored", R"({\rtf1 a\madeupword12 b\|c\:d})", "abcd"},
      {"table without a cell paragraph", R"({\rtf1 \intbl a\cell b\cell\row c})", "a\tb\r\nc"},
      {"cell paragraph marks end the cell", R"({\rtf1 {a\par}\cell{b\par}\cell\row})", "a\tb\r\n"},
      {"two paragraphs in a cell", R"({\rtf1 a\par b\cell c\cell\row})", "a\r\nb\tc\r\n"},
      {"empty list text dropped", R"({\rtf1 {\listtext\tab}Heading\par})", "Heading\r\n"},
      {"pntext kept", R"({\rtf1 {\pntext\'b7\tab}item\par})", "\u00B7\titem\r\n"},
      {"text after the document", R"({\rtf1 in}out)", "in"},
      {"pictures and binary data", R"({\rtf1 a{\pict 414243}{\*\blipuid 1}b\bin3 xyzc})", "abc"},
      {"font and colour tables, style sheet, info, header",
       R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1;}{\stylesheet{\s1 H;}})"
       R"({\info{\title T}}{\header h}{\footerl f}x})",
       "x"},
  };
  for (const auto& c : cases) {
    // Every case shares a single EXPECT_EQ, so the trace is what names the failing case.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRtf(c.rtf).text, c.text);
  }
}

TEST(RtfReader, UnicodeAndCodePageCharacters) {
  const RtfCase cases[] = {
      {"default code page is Windows-1252", R"({\rtf1 \'80\'e9})", "\u20AC\u00E9"},
      {"uppercase hex digits", R"({\rtf1 \'C9})", "\u00C9"},
      {"document code page", R"({\rtf1\ansi\ansicpg1253 \'e1})", "\u03B1"},
      {"font character set over the document's",
       R"({\rtf1\ansicpg1252{\fonttbl{\f0 A;}{\f1\fcharset238 B;}}\'ec{\f1\'ec}\'ec})",
       "\u00EC\u011B\u00EC"},
      {"default font's character set", R"({\rtf1\deff1{\fonttbl{\f1\fcharset204 B;}}\'e9})",
       "\u0439"},
      {"8-bit bytes written as they are", "{\\rtf1\\ansicpg1251 \xcf\xf0}", "\u041F\u0440"},
      {"one fallback by default", R"({\rtf1 \u233?x})", "\u00E9x"},
      {"fallback escape skipped", R"({\rtf1 \u8364\'80x})", "\u20ACx"},
      {"negative value wraps", R"({\rtf1 \u-3913?})", "\uF0B7"},
      {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},
      {"surrogate pair with no fallbacks", R"({\rtf1 \uc0 \u55357 \u56832 x})", "\U0001F600x"},
      {"lone high surrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
      {"lone low surrogate", R"({\rtf1 \u-8704?x})", "\uFFFDx"},
      {"skip count belongs to the group", R"({\rtf1 {\uc2\u233 ab}\u233 cd})", "\u00E9\u00E9d"},
      {"zero skip count", R"({\rtf1 \uc0\u233 x})", "\u00E9x"},
      {"a brace ends the fallback", R"({\rtf1 \uc3\u233 a}x)", "\u00E9"},
      {"breaks are never fallbacks", R"({\rtf1 \u233\par x})", "\u00E9\r\nx"},
      {"code point beyond the range", R"({\rtf1 \u99999999999 ?x})", "\uFFFDx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRtf(c.rtf).text, c.text);
  }
}

// The reader keeps whatever it decoded before the fault. The end of input closes every open group,
// and an extra closing brace ends the document. A \bin count beyond the end drops the rest, while
// a negative count is ignored and reading goes on.
TEST(RtfReader, MalformedInputGivesTheTextThatCouldBeRead) {
  const RtfCase cases[] = {
      {"group never closed", R"({\rtf1 {\b bold text)", "bold text"},
      {"extra closing brace ends the document", R"({\rtf1 a}}b)", "a"},
      {"truncated control word", R"({\rtf1 abc\)", "abc"},
      {"truncated escape", R"({\rtf1 a\'4)", "a"},
      {"escape with no hex digits", R"({\rtf1 a\'zzb})", "azzb"},
      {"unicode without a number", R"({\rtf1 a\u b})", "ab"},
      {"binary count beyond the end", R"({\rtf1 a\bin999999 b})", "a"},
      {"negative binary count", R"({\rtf1 a\bin-5 b})", "ab"},
      {"huge parameter", R"({\rtf1 a\fs99999999999999999999 b})", "ab"},
      {"zero bytes and controls dropped",
       "{\\rtf1 a\0\x01\x1f"
       "b}"s,
       "ab"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRtf(c.rtf).text, c.text);
  }
}

// Nesting 100000 groups deep must neither crash nor hang. With the braces closed, the text after
// them is still inside the document and is kept.
TEST(RtfReader, DeepNestingAndGarbageNeitherCrashNorHang) {
  const std::string deep =
      "{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + "after}";
  EXPECT_EQ(ReadRtf(deep).text, "deepafter");
  // The input ends with every group still open, and the text read so far is kept.
  const std::string unclosed = "{\\rtf1 " + std::string(100000, '{') + "open";
  EXPECT_EQ(ReadRtf(unclosed).text, "open");

  // The fixed seed gives the same garbage on every run, so a failure can be reproduced.
  std::mt19937 random(42);
  std::string garbage = "{\\rtf1 ";
  // Each value keeps only its low byte, so any byte value can occur, braces and backslashes
  // included.
  for (int i = 0; i < 200000; ++i) garbage += static_cast<char>(random());
  const std::string text = ReadRtf(garbage).text;
  // Random bytes give no predictable text, so the check is only that the output is valid UTF-8.
  EXPECT_TRUE(IsValidUtf8(text));
}

// Line ends and blanks may come before "{\rtf"; any other text before it, a start shorter than
// "{\rtf", or empty input is not RTF.
TEST(RtfReader, RecognisesRtfByItsStart) {
  EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi x}"));
  EXPECT_TRUE(LooksLikeRtf("\r\n {\\rtf1 x}"));
  EXPECT_FALSE(LooksLikeRtf("plain {\\rtf1 text"));
  EXPECT_FALSE(LooksLikeRtf("{\\rt"));
  EXPECT_FALSE(LooksLikeRtf(""));
}

}  // namespace
}  // namespace vellicor

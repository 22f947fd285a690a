/*
 * Tests line-file reading: DecodeLineFile turns raw bytes into UTF-8 text with CR LF after every
 * line, ReadLineFile loads a file from disk under a byte limit, and KeyedLines finds key=value
 * lines.
 */
#include "settings/line_file.h"

#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "text/keyed_lines.h"

namespace vellicor {
namespace {

TEST(DecodeLineFile, EndsEveryLineWithCrLfAndDecodesToUtf8) {
  // CR LF, a lone LF and a lone CR each end a line, so "\r\r\n" gives two line ends, and bytes
  // after a NUL are dropped. Text that is not valid UTF-8 is read as Windows-1252. A leading BOM
  // is dropped and keeps the text read as UTF-8 even when a broken sequence follows it.
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"empty", "", ""},
      {"no final line end", "a", "a\r\n"},
      {"CR LF", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"lone LF ends a line", "a\nb\n", "a\r\nb\r\n"},
      {"lone CR ends a line", "a\rb", "a\r\nb\r\n"},
      {"mixed, empty lines kept", "a\n\r\n\rb\r\r\n", "a\r\n\r\n\r\nb\r\n\r\n"},
      {"a zero byte ends the text", std::string("a\r\nb\0c\r\n", 8), "a\r\nb\r\n"},
      {"UTF-8 stays", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC\r\n"},
      {"UTF-8 BOM dropped", "\xEF\xBB\xBFx", "x\r\n"},
      {"a broken sequence after a BOM", "\xEF\xBB\xBF\xC3x", "\xEF\xBF\xBDx\r\n"},
      {"not UTF-8 is Windows-1252", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC\r\n"},
      {"overlong form is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF\r\n"},
      {"surrogate is not UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC\r\n"},
      {"truncated sequence at the end", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeLineFile(c.bytes), c.expected);
  }
}

TEST(ReadLineFile, StopsReadingBeyondTheLimit) {
  testing::ScratchFolder folder;
  const auto at_limit = folder.Write("at", std::string(100, 'x'));
  const auto over_limit = folder.Write("over", std::string(101, 'x'));
  // A file of exactly 100 bytes is read, and the 102 counts the CR LF added to its only line.
  ASSERT_TRUE(ReadLineFile(at_limit, 100));
  EXPECT_EQ(ReadLineFile(at_limit, 100).value().size(), 102u);
  const auto over = ReadLineFile(over_limit, 100);
  ASSERT_FALSE(over);
  EXPECT_EQ(over.error().kind, Failure::Kind::Invalid);
  EXPECT_EQ(over.error().path, over_limit.string());
}

TEST(KeyedLines, FindsTheFirstLineOfAKeyWithoutRegardToCase) {
  // Lines may end in CR LF, LF or CR, and a value may itself hold "=". When Name and name both
  // occur, the first one wins.
  KeyedLines keys(
      std::string("[Header]\r\nName=one\nname=two\rEmpty=\r\n=x\r\nA=b=c\r\nPlain line"));
  const KeyedLines moved = std::move(keys);  // the values survive a move
  EXPECT_EQ(moved.Value("NAME"), "one");
  EXPECT_EQ(moved.Value("a"), "b=c");
  ASSERT_TRUE(moved.Find("Empty").has_value());
  EXPECT_EQ(*moved.Find("Empty"), "");
  // Find tells a missing key from an empty value, while Value gives "" for both.
  EXPECT_FALSE(moved.Find("Missing").has_value());
  EXPECT_FALSE(moved.Find("Plain line").has_value());
  EXPECT_EQ(moved.Value("Missing"), "");
}

TEST(KeyedLines, ComparesOnlyAsciiLettersWithoutCase) {
  KeyedLines keys("\xC3\xA9t\xC3\xA9=summer\r\n");
  EXPECT_EQ(keys.Value("\xC3\xA9T\xC3\xA9"), "summer");
  EXPECT_FALSE(keys.Find("\xC3\x89T\xC3\x89").has_value());  // É is not é
}

}  // namespace
}  // namespace vellicor

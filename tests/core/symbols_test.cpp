#include "engine/symbols.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/settings.h"

namespace vellicor {
namespace {

struct SymbolCase {
  const char* name;
  std::vector<std::string> entries;
  std::string input;
  std::string expected;
};

void RunCases(const std::vector<SymbolCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceSymbols(c.input, c.entries), c.expected);
  }
}

TEST(ReplaceSymbols, DefaultListEscapesMarkupAndSignsButNotAmpersands) {
  const std::vector<std::string> defaults = DefaultReplacements();
  std::vector<std::string> ampersand_first = defaults;
  ampersand_first[0] = "38,&amp;,1";
  std::vector<std::string> ampersand_last = {"60,&lt;,1", "38,&amp;,1"};
  RunCases({
      {"markup characters", defaults, "<a href=\"x\">", "&lt;a href=&quot;x&quot;&gt;"},
      {"ampersand stays while inactive", defaults, "a < b & c", "a &lt; b & c"},
      {"signs 169 and 174 as UTF-8", defaults, "\xC2\xA9 2024 X\xC2\xAE", "&copy; 2024 X&reg;"},
      {"active ampersand first escapes only the input's", ampersand_first, "a < b & c",
       "a &lt; b &amp; c"},
      {"active ampersand behind rewrites earlier entities", ampersand_last, "<&", "&amp;lt;&amp;"},
      {"empty text", defaults, "", ""},
      {"symbol at the very end", defaults, "x<", "x&lt;"},
      {"symbol alone", defaults, ">", "&gt;"},
  });
}

TEST(ReplaceSymbols, EntryFieldsAndMarks) {
  RunCases({
      {"comma by code 44", {"44,;,1"}, "a,b,,c,", "a;b;;c;"},
      {"replacement holding its symbol doubles once", {"97,aa,1"}, "banana", "baanaanaa"},
      {"later entry sees earlier insertions", {"97,b,1", "98,c,1"}, "ab", "cc"},
      {"mark 0 is not applied", {"60,&lt;,0"}, "<", "<"},
      {"mark only has to begin with 1", {"60,X,10"}, "<", "X"},
      {"comma in replacement moves text into the mark", {"60,a,b,1"}, "<", "<"},
      {"mark after the second comma keeps its commas", {"60,a,1,b"}, "<", "a"},
      {"leading zeros are still decimal", {"060,X,1"}, "<", "X"},
      {"code above 255 is a code point",
       {"300,X,1"},
       "a\xC4\xAC"
       "b",
       "aXb"},
      {"bullet 149 is the Windows-1252 bullet", {"149,*,1"}, "\xE2\x80\xA2 item", "* item"},
      {"bullet stored as a code point", {"8226,*,1"}, "\xE2\x80\xA2 item", "* item"},
  });
}

TEST(ReplaceSymbols, MultiByteSymbolLeavesNeighbouringCharactersWhole) {
  // The em dash shares the bullet's first two bytes; "é" shares the last byte
  // of the copyright sign.
  const std::string text = "\xE2\x80\x94\xE2\x80\xA2\xC3\xA9\xC2\xA9\xC3\xA9";
  RunCases({
      {"bullet between em dash and e acute",
       {"149,*,1"},
       text,
       "\xE2\x80\x94*\xC3\xA9\xC2\xA9\xC3\xA9"},
      {"copyright between two e acute",
       {"169,(c),1"},
       text,
       "\xE2\x80\x94\xE2\x80\xA2\xC3\xA9(c)\xC3\xA9"},
      {"e acute by its Windows-1252 code",
       {"233,e,1"},
       text,
       "\xE2\x80\x94\xE2\x80\xA2"
       "e\xC2\xA9"
       "e"},
  });
}

TEST(ReplaceSymbols, EntriesNamingNoCharacterAreSkipped) {
  const std::string text = std::string("<a,b\0c>", 7) + "\xFF\xC3";
  const char* const entries[] = {
      "0,X,1",     "00,X,1",         "abc,X,1",
      "6a,X,1",    "-60,X,1",        "+60,X,1",
      " 60,X,1",   "60 ,X,1",        "1114112,X,1",
      "55296,X,1", "4294967356,X,1", "99999999999999999999999,X,1",
      ",X,1",      "60,,1",          "60",
      "60,X",      "60,X,",          "",
  };
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(ReplaceSymbols(text, {entry}), text);
  }
  // A skipped entry does not stop the ones after it.
  EXPECT_EQ(ReplaceSymbols("<>", {"abc,X,1", "62,&gt;,1"}), "<&gt;");
}

TEST(ReplaceSymbols, ArbitraryBytesPassThrough) {
  const std::string text("\0<\xFF\x80<\r\r\0", 8);
  EXPECT_EQ(ReplaceSymbols(text, {"60,&lt;,1"}), std::string("\0&lt;\xFF\x80&lt;\r\r\0", 14));
}

TEST(ReplaceSymbols, LargeInputsStayLinear) {
  const std::size_t n = 1 << 20;
  const std::string all_symbols(n, '<');
  const std::string replaced = ReplaceSymbols(all_symbols, DefaultReplacements());
  ASSERT_EQ(replaced.size(), 4 * n);
  EXPECT_EQ(replaced.compare(0, 8, "&lt;&lt;"), 0);
  EXPECT_EQ(replaced.compare(replaced.size() - 4, 4, "&lt;"), 0);

  // A long text without any symbol, and an entry whose replacement doubles it.
  std::string none(n, 'x');
  EXPECT_EQ(ReplaceSymbols(none, DefaultReplacements()), none);
  EXPECT_EQ(ReplaceSymbols(none, {"120,xx,1"}).size(), 2 * n);
}

// The entries one after another, literally: each one searches the text its
// predecessors left, never what it inserts itself. Symbols are written here
// as their UTF-8 bytes, so this does not lean on the code table under test.
std::string SequentialReplace(std::string text,
                              const std::vector<std::pair<std::string, std::string>>& entries) {
  for (const auto& [symbol, replacement] : entries) {
    std::string acc;
    for (std::size_t at; (at = text.find(symbol)) != std::string::npos;) {
      acc += text.substr(0, at) + replacement;
      text = text.substr(at + symbol.size());
    }
    text = acc + text;
  }
  return text;
}

// Whether the engine replaces in one pass or entry by entry, the result must
// be what the entries give one after another, for lists that do and do not
// allow the single pass (replacements holding later symbols, repeated
// symbols) and for texts with broken UTF-8 around the multi-byte symbols.
TEST(ReplaceSymbols, AgreesWithEntriesAppliedOneAfterAnother) {
  struct Candidate {
    const char* entry;
    const char* symbol;
    const char* replacement;
  };
  const Candidate kCandidates[] = {
      {"60,&lt;,1", "<", "&lt;"},       {"62,&gt;,1", ">", "&gt;"},
      {"38,&amp;,1", "&", "&amp;"},     {"169,&copy;,1", "\xC2\xA9", "&copy;"},
      {"174,(R),1", "\xC2\xAE", "(R)"}, {"97,aa,1", "a", "aa"},
      {"98,<a>,1", "b", "<a>"},         {"60,[,1", "<", "["},
      {"149,*,1", "\xE2\x80\xA2", "*"}, {"8364,EUR,1", "\xE2\x82\xAC", "EUR"},
  };
  const std::string kPieces[] = {"<",
                                 ">",
                                 "&",
                                 "a",
                                 "b",
                                 "x",
                                 "\xC2\xA9",
                                 "\xC2\xAE",
                                 "\xC2",
                                 "\xA9",
                                 "\xE2\x80\xA2",
                                 "\xE2\x80",
                                 "\xE2\x82\xAC",
                                 " "};
  std::mt19937 rng(5);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> list;
    std::vector<std::pair<std::string, std::string>> literal;
    for (int n = rng() % 5; n >= 0; --n) {
      const Candidate& c = kCandidates[rng() % std::size(kCandidates)];
      list.push_back(c.entry);
      literal.emplace_back(c.symbol, c.replacement);
    }
    std::string text;
    for (int n = rng() % 16; n > 0; --n) text += kPieces[rng() % std::size(kPieces)];
    ASSERT_EQ(ReplaceSymbols(text, list), SequentialReplace(text, literal))
        << ::testing::PrintToString(text) << " " << ::testing::PrintToString(list);
  }
}

// Entries A->BB, B->CC, ...: each doubles what the one before it wrote.
std::vector<std::string> DoublingChain(int length) {
  std::vector<std::string> entries;
  for (int i = 0; i < length; ++i) {
    const char symbol = static_cast<char>('A' + i);
    entries.push_back(std::to_string(int{symbol}) + "," + std::string(2, symbol + 1) + ",1");
  }
  return entries;
}

TEST(ReplaceSymbols, EntriesFeedingOnEachOtherAreBoundedNotLeftToExhaustMemory) {
  // 25 doublings turn one byte into 32 MiB and a thousand bytes into 32 GiB.
  for (const std::string& text : {std::string("A"), std::string(1000, 'A')}) {
    SCOPED_TRACE(text.size());
    EXPECT_THROW(ReplaceSymbols(text, DoublingChain(25)), ReplacementGrowthError);
  }
  // Growth up to the bound is the ordinary result.
  EXPECT_EQ(ReplaceSymbols("A", DoublingChain(3)), "DDDDDDDD");
  EXPECT_EQ(ReplaceSymbols(std::string(1000, 'A'), DoublingChain(10)).size(), 1024000u);
}

}  // namespace
}  // namespace vellicor

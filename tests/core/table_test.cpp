#include "engine/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine_test_support.h"

namespace vellicor {
namespace {

using testing::EngineFixture;

std::string Table(const std::string& body, bool border = true) {
  return std::string(border ? "<TABLE BORDER=1>\r\n" : "<TABLE BORDER=0>\r\n") + body +
         "</TABLE>\r\n";
}

std::string Cell(const std::string& text) {
  return "<TD><P>" + text + "</P></TD>\r\n";
}

struct TableCase {
  const char* name;
  int separator;
  std::vector<std::string> rows;
  std::string expected;
};

TEST(ConvertTable, CellsSpansAndTrimming) {
  const TableCase cases[] = {
      {"no rows", 0, {}, Table("")},
      {"short row spans the missing columns",
       1,
       {"a;b;c", "d;e"},
       Table("<TR>\r\n" + Cell("a") + Cell("b") + Cell("c") + "</TR>\r\n<TR>\r\n" + Cell("d") +
             "<TD COLSPAN=\"2\"><P>e</P></TD>\r\n</TR>\r\n")},
      {"empty cells",
       1,
       {"a;;c"},
       Table("<TR>\r\n" + Cell("a") + Cell("&nbsp;") + Cell("c") + "</TR>\r\n")},
      {"empty last cell",
       1,
       {"a;b;"},
       Table("<TR>\r\n" + Cell("a") + Cell("b") + Cell("&nbsp;") + "</TR>\r\n")},
      {"blank row dropped after trimming", 1, {"   "}, Table("")},
      {"blank row kept with TAB", 0, {"   "}, Table("<TR>\r\n" + Cell("   ") + "</TR>\r\n")},
      {"leading TAB gives an empty first cell",
       0,
       {"\tx"},
       Table("<TR>\r\n" + Cell("&nbsp;") + Cell("x") + "</TR>\r\n")},
      {"last cell keeps its leading blank",
       1,
       {" a ; b "},
       Table("<TR>\r\n" + Cell("a") + Cell(" b") + "</TR>\r\n")},
      {"pipe", 2, {"x|y"}, Table("<TR>\r\n" + Cell("x") + Cell("y") + "</TR>\r\n")},
      {"widest counted before trimming",
       1,
       {"a", "b"},
       Table("<TR>\r\n" + Cell("a") + "</TR>\r\n<TR>\r\n" + Cell("b") + "</TR>\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.run.SeparatorCombo = c.separator;
    EXPECT_EQ(ConvertTable(c.rows, f.ctx), c.expected);
  }
}

TEST(ConvertTable, BorderOffAndUpperCaseMarkupInXhtml) {
  EngineFixture f;
  f.run.VisibleBorderCheck = false;
  f.SetFlavour(1);
  EXPECT_EQ(ConvertTable({"a"}, f.ctx), Table("<TR>\r\n" + Cell("a") + "</TR>\r\n", false));
}

// HTML5 lets no rule stand in a paragraph: a cell that holds one has none.
TEST(ConvertTable, ACellWithARuleHasNoParagraphInHtml5) {
  EngineFixture f;
  f.SetFlavour(kHtml5Flavour);
  f.run.SeparatorCombo = 1;
  f.run.VisibleBorderCheck = false;
  EXPECT_EQ(ConvertTable({"a;x-----"}, f.ctx),
            "<table>\r\n<tr>\r\n<td><p>a</p></td>\r\n<td>x<hr></td>\r\n</tr>\r\n</table>\r\n");
}

// Smart punctuation reaches every cell of words, never a cell that holds a
// number (its hyphens, full stops and primes mean something); masked mail
// links reach the cells too.
TEST(ConvertTable, SmartPunctuationSparesNumbersAndMailIsMasked) {
  EngineFixture f;
  f.settings.SmartPunctuation = true;
  f.settings.MaskEmail = true;
  f.run.SeparatorCombo = 1;
  EXPECT_EQ(ConvertTable({"\"Yes\" -- it's;10--20;5'11\";...;a@b.cd"}, f.ctx),
            Table("<TR>\r\n" + Cell("\xE2\x80\x9CYes\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s") +
                  Cell("10--20") + Cell("5'11&quot;") + Cell("\xE2\x80\xA6") +
                  Cell("<A HREF=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;&#97;&#64;&#98;&#46;&#99;"
                       "&#100;\">&#97;&#64;&#98;&#46;&#99;&#100;</A>") +
                  "</TR>\r\n"));
}

// The table writes a short cell without the stages when it holds none of
// the bytes they act on: on random cells and settings, every cell so passed
// over is one the stages give back unchanged, and most cells of plain words
// are passed over.
TEST(FormatCell, ACellWithoutTheStagesBytesComesOutUnchanged) {
  static const char* const kPieces[] = {
      "word",     " ",    "12",      "\t",     "&",     "<",      ">",     "\"", "'", "\xC2\xA9",
      "\xC3\xA9", "-",    "--",      "-----",  "*****", "=====",  "_____", ":",  ".", "@",
      "www",      "www.", "http://", "a@b.cd", "news:", "ftp://", "x",     "/",  "~", "%",
  };
  std::mt19937 random(20261214);
  EngineFixture f;
  int passed_over = 0;
  int plain = 0;
  for (int round = 0; round < 20000; ++round) {
    f.settings.Autolink = random() % 4 != 0;
    f.settings.Autoline = random() % 4 != 0;
    f.settings.Replacements = testing::DefaultTestSettings().Replacements;
    if (random() % 3 == 0) f.settings.Replacements.push_back("126,www.,1");  // "~" makes a prefix
    if (random() % 3 == 0) f.settings.Replacements.push_back("37,-----,1");  // "%" makes a rule
    std::string cell;
    const bool words_only = random() % 2 == 0;
    for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n) {
      cell += words_only ? (random() % 2 ? "word" : " ") : kPieces[random() % std::size(kPieces)];
    }
    const std::optional<ByteSet> stage_bytes = CellStageBytes(f.settings);
    ASSERT_TRUE(stage_bytes);
    if (!PassesCellStagesUnchanged(cell, *stage_bytes)) continue;
    ++passed_over;
    plain += words_only;
    ASSERT_EQ(FormatCell(cell, f.ctx), cell) << ::testing::PrintToString(cell);
  }
  EXPECT_GT(plain, 9000);
  EXPECT_GT(passed_over - plain, 100);
  f.settings.SmartPunctuation = true;
  EXPECT_FALSE(CellStageBytes(f.settings));
}

TEST(CountSeparators, CountsEveryOccurrence) {
  EXPECT_EQ(CountSeparators("", ';'), 0);
  EXPECT_EQ(CountSeparators(";a;;", ';'), 3);
  EXPECT_EQ(CountSeparators("a\tb", ';'), 0);
}

TEST(ConvertTable, AHugeRowGoesOutInBoundedPiecesThatMakeTheSameTable) {
  // One row of a million "|": some 24 MB of markup for 1 MB of text, which
  // the converter writes on piece by piece instead of holding it whole.
  EngineFixture f;
  f.run.SeparatorCombo = 2;
  const std::vector<std::string> rows = {"x" + std::string(1000000, '|') + "y", "a|b"};
  std::size_t pieces = 0;
  std::size_t largest = 0;
  std::string joined;
  ConvertTableInPieces(rows, f.ctx, [&](std::string_view piece) {
    ++pieces;
    largest = std::max(largest, piece.size());
    joined += piece;
  });

  EXPECT_GT(pieces, 100u);
  EXPECT_LT(largest, kTablePieceBytes + 1024);
  EXPECT_EQ(joined, ConvertTable(rows, f.ctx));
}

}  // namespace
}  // namespace vellicor

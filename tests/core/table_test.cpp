#include "engine/table.h"

#include <gtest/gtest.h>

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

TEST(CountSeparators, CountsEveryOccurrence) {
  EXPECT_EQ(CountSeparators("", ';'), 0);
  EXPECT_EQ(CountSeparators(";a;;", ';'), 3);
  EXPECT_EQ(CountSeparators("a\tb", ';'), 0);
}

}  // namespace
}  // namespace vellicor

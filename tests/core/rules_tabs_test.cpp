/*
 * Checks ConvertRules, which replaces a run of five or more of one character (such as -, *, _ or
 * =) with the flavour's rule tag and drops everything after the run up to the next CR LF. It also
 * checks ConvertTabs, which writes each tab as five &nbsp; entities. Cases are table-driven, with
 * SCOPED_TRACE names. The last test feeds inputs of several megabytes, so work that grows faster
 * than the input shows up as a timeout.
 */
#include "engine/rules_tabs.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

// The CR LF that ends the line is kept; on a last line without one, the rest of the text is
// dropped. Only CR LF together ends a line, so a lone CR or LF counts as part of the text that is
// dropped.
TEST(ConvertRules, RunToEndOfLineBecomesRule) {
  // Flavour 0 writes "<HR>", as every expected text in this table shows.
  const TagSet html = TagSetForFlavour(0);
  const TextCase cases[] = {
      {"line alone keeps its CR LF", "*****\r\nnext", "<HR>\r\nnext"},
      {"heading word before the run stays", "Title ----------\r\nbody", "Title <HR>\r\nbody"},
      {"form line loses everything after the first run", "Name: ________ Date: ________\r\nx",
       "Name: <HR>\r\nx"},
      {"last line without CR LF ends the text", "a\r\n=====", "a\r\n<HR>"},
      {"rest of text after a run in the last line is gone", "a _____ b c", "a <HR>"},
      {"four are no rule", "****\r\n", "****\r\n"},
      {"run broken by a blank", "*** ***\r\n", "*** ***\r\n"},
      {"alternating characters", "-=-=-=-=-=\r\n", "-=-=-=-=-=\r\n"},
      {"mixed run of two kinds", "--===--\r\n", "--===--\r\n"},
      {"a lone CR does not end the line", "-----\rx\r\ny", "<HR>\r\ny"},
      {"a lone LF does not end the line", "-----\nx\r\ny", "<HR>\r\ny"},
      {"rules on consecutive lines", "-----\r\n*****\r\n_____", "<HR>\r\n<HR>\r\n<HR>"},
      // "-----" is handled before "=====", so the later pass cuts the earlier rule.
      {"earlier run of a later pattern takes the rule with it", "a ===== b -----\r\nc",
       "a <HR>\r\nc"},
      {"linked address with a run is cut",
       "<A HREF=\"http://a-----b\">http://a-----b</A> x\r\nnext", "<A HREF=\"http://a<HR>\r\nnext"},
      {"empty text", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertRules(c.input, html), c.expected);
  }
}

TEST(ConvertRules, WritesTheRuleOfTheFlavour) {
  EXPECT_EQ(ConvertRules("x\r\n=====\r\n", TagSetForFlavour(1)), "x\r\n<hr />\r\n");
}

// Only the tab byte is replaced; zero bytes and bytes above 0x7F pass through, so the conversion
// works on bytes and not on characters.
TEST(ConvertTabs, EveryTabBecomesFiveNonBreakingSpaces) {
  const std::string five = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
  const TextCase cases[] = {
      {"empty text", "", ""},
      {"no tab", "a b\r\n", "a b\r\n"},
      {"tab between words", "a\tb", "a" + five + "b"},
      {"two tabs in a row", "\t\t", five + five},
      {"tab at the very end", "a\t", "a" + five},
      {"NUL bytes and other bytes pass", std::string("\0\t\xFF", 3),
       std::string("\0", 1) + five + "\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertTabs(c.input), c.expected);
  }
}

// Takes a std::size_t count, so the size_t quotients below such as n / 5 pass without a narrowing
// cast.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(RulesAndTabs, LargeInputsStayLinear) {
  const TagSet html = TagSetForFlavour(0);
  // 4 << 20 is 4194304 bytes, large enough that quadratic work on it would not finish in
  // reasonable time.
  const std::size_t n = 4 << 20;
  // One huge line of dashes, and one with runs that never reach five.
  EXPECT_EQ(ConvertRules(std::string(n, '-'), html), "<HR>");
  // Each piece is four dashes and one "=", so no run ever reaches five and the output must equal
  // the input.
  const std::string almost = Repeat("----=", n / 5);
  EXPECT_EQ(ConvertRules(almost, html), almost);
  // Many rules, and lone CRs that never end a line.
  EXPECT_EQ(ConvertRules(Repeat("*****\r\n", n / 7), html), Repeat("<HR>\r\n", n / 7));
  // Lone CRs never end the line, so the first run takes everything after it, every later run
  // included, and the result is "a<HR>".
  EXPECT_EQ(ConvertRules("a" + Repeat("_____\r", n / 6), html), "a<HR>");

  const std::size_t tab_count = 1 << 20;
  const std::string tabs = ConvertTabs(std::string(tab_count, '\t'));
  // Each tab becomes 30 bytes (five entities of 6 bytes), so 1048576 tabs give 31457280 bytes.
  ASSERT_EQ(tabs.size(), 30 * tab_count);
  // The text must end with a whole "&nbsp;", which shows the last tab was written out in full.
  EXPECT_EQ(tabs.compare(tabs.size() - 6, 6, "&nbsp;"), 0);
}

}  // namespace
}  // namespace vellicor

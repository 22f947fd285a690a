#include "jobs/editor_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"

namespace vellicor {
namespace {

using testing::EngineFixture;

// A replacement list whose entries double each other's output would grow a
// few bytes into gigabytes; on the editor pages that must end as a reported
// failure with an empty result, never as an exception that ends the program.
TEST(ConvertEditorText, ARunawayReplacementListIsReportedNotThrown) {
  for (ConversionMode mode : {ConversionMode::TextBlock, ConversionMode::TableToHtml}) {
    SCOPED_TRACE(static_cast<int>(mode));
    EngineFixture f;
    f.run.ConversionMode = mode;
    f.settings.Replacements.clear();
    for (char symbol = 'A'; symbol < 'A' + 25; ++symbol) {
      f.settings.Replacements.push_back(std::to_string(int{symbol}) + "," +
                                        std::string(2, static_cast<char>(symbol + 1)) + ",1");
    }
    std::vector<std::string> reported;
    const std::string html = ConvertEditorText(
        mode, "A\r\n", f.ctx, [&](const std::string& line) { reported.push_back(line); });
    EXPECT_EQ(html, "");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported.front().find("not enough memory to convert"), std::string::npos);
  }
}

// A paragraph with its "<" replaced, as the Text Block page shows it (no
// document frame), and nothing reported.
TEST(ConvertEditorText, AnOrdinaryTextConvertsAsTheEngineDoes) {
  EngineFixture f;
  f.run.ConversionMode = ConversionMode::TextBlock;
  bool failed = false;
  EXPECT_EQ(ConvertEditorText(ConversionMode::TextBlock, "a < b", f.ctx,
                              [&](const std::string&) { failed = true; }),
            "<P>a &lt; b</P>");
  EXPECT_FALSE(failed);
}

}  // namespace
}  // namespace vellicor

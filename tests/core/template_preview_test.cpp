/*
 * Tests the template preview. PreviewSampleText supplies a fixed sample document with CR LF line
 * ends, and BuildPreviewPage converts it with the given settings and tag set and puts it into a
 * template. It fills %TITLE% and %ENCODING% and puts the converted sample at %MAINTEXT%. It
 * returns the page with the charset it declares, or TemplateError::Invalid when the template has
 * no %MAINTEXT%.
 */
#include "jobs/template_preview.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(PreviewSampleText, HasTheStructureTheTemplatePreviewShows) {
  const std::string sample = PreviewSampleText();
  // rfind with position 0 only looks at the start, so a result of 0 means the sample begins with
  // this text.
  EXPECT_EQ(
      sample.rfind("Text Sample\r\n\r\nThis text is used for testing the selected template.", 0),
      0u);
  // A line of 31 hyphens turns into a rule, and the numbered lines turn into a list, as the <HR>
  // and <OL> checks below show.
  EXPECT_NE(sample.find("\r\n" + std::string(31, '-') + "\r\n"), std::string::npos);
  EXPECT_NE(sample.find("\r\n1. "), std::string::npos);
  EXPECT_NE(sample.find("\r\n3. "), std::string::npos);
  EXPECT_NE(sample.find("https://"), std::string::npos);
  // Every line ends with CR LF; the last one is empty.
  EXPECT_EQ(sample.substr(sample.size() - 5), ".\r\n\r\n");
  // The first LF comes right after the first CR, so the first line end is CR LF and not a lone LF.
  EXPECT_EQ(sample.find('\n', 0), sample.find("\r\n") + 1);
}

TEST(BuildPreviewPage, FillsTitleEveryWhereAndTheHeadsFirstEncodingOnly) {
  Settings choices;
  choices.Template = true;
  choices.Encoding = "iso-8859-1";
  const std::string templ =
      "<t>%TITLE%</t><m %ENCODING%><e %ENCODING%>\r\n%MAINTEXT%\r\n<f %ENCODING% %TITLE%>\r\n";
  const auto page = BuildPreviewPage(templ, choices, true, TagSetForFlavour(0));
  ASSERT_TRUE(page.has_value());
  // %TITLE% is filled everywhere, but %ENCODING% only where it first appears; the second and third
  // stay as written. Flavour 0 writes upper-case tags.
  EXPECT_EQ(page->html.rfind("<t>Sample</t><m iso-8859-1><e %ENCODING%>\r\n<P>Text Sample</P>", 0),
            0u);
  EXPECT_NE(page->html.find("<HR>"), std::string::npos);
  EXPECT_NE(page->html.find("<OL>"), std::string::npos);
  // The last 25 bytes are "\r\n<f %ENCODING% Sample>\r\n": 2 + 21 + 2 bytes.
  EXPECT_EQ(page->html.substr(page->html.size() - 25), "\r\n<f %ENCODING% Sample>\r\n");
  EXPECT_EQ(page->declared_charset, "iso-8859-1");

  // With TitleName off, the title is taken from the sample's first line, "Text Sample".
  choices.TitleName = false;
  const auto from_text =
      BuildPreviewPage("%TITLE%|%MAINTEXT%", choices, false, TagSetForFlavour(1));
  ASSERT_TRUE(from_text.has_value());
  // Flavour 1 writes lower-case tags.
  EXPECT_EQ(from_text->html.rfind("Text Sample|<p>", 0), 0u);
  EXPECT_EQ(from_text->html.substr(from_text->html.size() - 2), "\r\n");
  EXPECT_EQ(from_text->declared_charset, "");
}

// The preview page is written in UTF-8 when no charset is chosen, and says so:
// it once named the charset "none", which no browser knows.
TEST(BuildPreviewPage, NamesTheCharsetThePageIsWrittenInWhenNoneIsChosen) {
  Settings choices;
  for (int flavour : {kHtml4Flavour, kXhtmlFlavour, kHtml5Flavour}) {
    const auto page =
        BuildPreviewPage("<m %ENCODING%>%MAINTEXT%", choices, false, TagSetForFlavour(flavour));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->html.rfind("<m UTF-8>", 0), 0u) << flavour;
    EXPECT_EQ(page->declared_charset, "");
  }
}

// "%MAIN\r\nTEXT%" is split by a line end, so the template holds no %MAINTEXT% placeholder.
TEST(BuildPreviewPage, TemplateWithoutMainTextIsInvalid) {
  Settings choices;
  const auto page =
      BuildPreviewPage("%TITLE% %ENCODING%\r\n%MAIN\r\nTEXT%", choices, false, TagSetForFlavour(0));
  ASSERT_FALSE(page.has_value());
  EXPECT_EQ(page.error(), TemplateError::Invalid);
}

}  // namespace
}  // namespace vellicor

/*
 * Tests for page titles and HTML templates. MakeTitle takes a title from a file name or from the
 * text. ApplyTemplatePlaceholders fills title, encoding and language in one pass, and FillTemplate
 * also splits the result at the template's first %MAINTEXT% into a head and a tail. WithStyleSheet
 * adds a stylesheet link first, ReadTemplateFile reads a template under a size limit, and the
 * error helpers turn a TemplateError into a message, report it through a job host and switch the
 * template off. Inserted values are never searched again, so a placeholder they hold or help to
 * form stays text.
 */
#include "jobs/title_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fake_job_host.h"
#include "scratch_folder.h"

namespace vellicor {
namespace {

using testing::FakeJobHost;
using testing::ScratchFolder;

// TitleName true makes MakeTitle use the file name; false makes it use the text.
Settings TitlesFrom(bool file_names) {
  Settings s;
  s.TitleName = file_names;
  return s;
}

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The title is the part after the last given separator, minus its last extension. A leading dot
// counts as one, so ".profile" gives an empty title and "archive.tar.gz" loses only ".gz".
TEST(MakeTitle, FromFileNames) {
  struct Case {
    const char* path;
    const char* separators;
    const char* expected;
  } cases[] = {
      {"C:\\Docs\\read me.txt", "\\/:", "read me"},
      {"C:\\Texts\\notes.txt", "\\/:", "notes"},
      {"C:notes.txt", "\\/:", "notes"},
      {"D:/mixed\\slashes/x.txt", "\\/:", "x"},
      {"/home/user/notes.txt", "/", "notes"},
      {"/home/user/archive.tar.gz", "/", "archive.tar"},
      {"/home/user/README", "/", "README"},
      {"/home/user/.profile", "/", ""},
      {"/home/user/r\xC3\xA9sum\xC3\xA9.txt", "/", "r\xC3\xA9sum\xC3\xA9"},
      {"relative.txt", "/", "relative"},
      // A dot in a folder name starts no extension: the name stays whole.
      {"/home/j.doe/notes", "/", "notes"},
      {"C:\\My.Docs\\readme", "\\/:", "readme"},
      // Backslashes are ordinary characters in Linux names.
      {"/home/user/a\\b.txt", "/", "a\\b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(MakeTitle(c.path, "ignored text", TitlesFrom(true), c.separators), c.expected);
  }
  // Without a separator argument, the platform's own separators are used.
  EXPECT_EQ(MakeTitle("/tmp/notes.txt", "", TitlesFrom(true)), "notes");  // platform separators
}

// A text shorter than 100 characters gives an empty title. From 100 characters on, the first row
// up to its CR is cut to 98: 100 "e" give 98, and a leading CR gives an empty title. Lengths count
// UTF-8 characters, so 99 two-byte letters (198 bytes) are still short.
TEST(MakeTitle, FromTheFirstRow) {
  const std::string line40 = Repeat("a", 40);
  const std::string line100 = Repeat("0123456789", 10);
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"long text, short first line", line40 + "\r\n" + Repeat("b", 208), line40},
      {"long first line: 98 characters", line100 + "\r\nmore", line100.substr(0, 98)},
      {"60 characters: empty", Repeat("c", 60), ""},
      {"99 characters: empty", Repeat("d", 99), ""},
      {"100 characters: the first 98", Repeat("e", 100), Repeat("e", 98)},
      {"characters, not bytes: 99 two-byte letters", Repeat("\xC3\xA9", 99), ""},
      {"characters, not bytes: 100 two-byte letters", Repeat("\xC3\xA9", 100),
       Repeat("\xC3\xA9", 98)},
      {"a CR at the start", "\r\n" + Repeat("f", 120), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeTitle("/tmp/source.txt", c.text, TitlesFrom(false)), c.expected);
  }
}

// %TITLE% is replaced throughout before %ENCODING% is searched. In "%ENCODING%TITLE%" the title
// pass takes the "%" that closes ENCODING, giving "%ENCODINGT", which leaves nothing for the
// encoding pass. Names are case-sensitive.
TEST(ApplyTemplatePlaceholders, FillsEveryTitleAndEncoding) {
  struct Case {
    const char* name;
    std::string text, title, encoding, expected;
  } cases[] = {
      {"all titles, all encodings", "<title>%TITLE%</title><h1>%TITLE%</h1>%ENCODING%|%ENCODING%",
       "Notes", "none", "<title>Notes</title><h1>Notes</h1>none|none"},
      {"case matters", "%title% %Encoding%", "T", "E", "%title% %Encoding%"},
      {"MAINTEXT stays", "%TITLE%%MAINTEXT%", "T", "E", "T%MAINTEXT%"},
      {"a title holding its own placeholder", "[%TITLE%][%TITLE%]", "a%TITLE%b", "E",
       "[a%TITLE%b][a%TITLE%b]"},
      {"an encoding holding its own placeholder", "%ENCODING%", "T", "%ENCODING%x", "%ENCODING%x"},
      {"a title holding the encoding placeholder stays", "%TITLE%", "x %ENCODING%", "utf-8",
       "x %ENCODING%"},
      {"an encoding holding the title placeholder stays", "%ENCODING%", "T", "%TITLE%", "%TITLE%"},
      {"overlapping: a title first", "%ENCODING%TITLE%", "T", "E", "%ENCODINGT"},
      {"empty title", "<%TITLE%>", "", "E", "<>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApplyTemplatePlaceholders(c.text, c.title, c.encoding), c.expected);
  }
}

// The shipped template names the interface language in its "lang", as the
// HTML5 frame does: %LANGUAGE% is filled everywhere, after %TITLE% and
// %ENCODING% and as they are, its value never searched.
TEST(ApplyTemplatePlaceholders, FillsEveryLanguage) {
  struct Case {
    const char* name;
    std::string text, title, language, expected;
  } cases[] = {
      {"every language", "<html lang=\"%LANGUAGE%\"><p lang=\"%LANGUAGE%\">", "T", "de",
       "<html lang=\"de\"><p lang=\"de\">"},
      {"an unknown language", "<html lang=\"%LANGUAGE%\">", "T", "", "<html lang=\"\">"},
      {"a title holding the language placeholder stays", "%TITLE% %LANGUAGE%", "%LANGUAGE%", "fr",
       "%LANGUAGE% fr"},
      {"a language holding the title placeholder stays", "%LANGUAGE%", "T", "%TITLE%", "%TITLE%"},
      {"overlapping: the encoding first", "%ENCODING%LANGUAGE%", "T", "de", "ELANGUAGE%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApplyTemplatePlaceholders(c.text, c.title, "E", c.language), c.expected);
  }
  // FillTemplate also takes the language as a fourth argument and fills it on both sides of
  // %MAINTEXT%.
  const auto frame = FillTemplate("<html lang=\"%LANGUAGE%\">%MAINTEXT%%LANGUAGE%", "T", "E", "fr");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Wrap("<p>"), "<html lang=\"fr\"><p>fr");
}

// Each of the 20,000 placeholders becomes two copies of itself and the output is not scanned
// again, so the result is exactly 40,000 copies.
TEST(ApplyTemplatePlaceholders, ManySelfHoldingTitlesEndInOnePass) {
  const std::string result =
      ApplyTemplatePlaceholders(Repeat("%TITLE%", 20000), "%TITLE%%TITLE%", "E");
  EXPECT_EQ(result, Repeat("%TITLE%", 40000));
}

TEST(FillTemplate, SplitsAtTheFirstMainText) {
  const auto frame = FillTemplate(
      "<t>%TITLE%</t>\r\n%MAINTEXT%\r\n<f>%MAINTEXT% %ENCODING%</f>\r\n", "Notes", "none");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Head(), "<t>Notes</t>\r\n");
  // Only the first %MAINTEXT% splits the frame. A later one stays in the tail as text, while
  // %ENCODING% beside it is still filled.
  EXPECT_EQ(frame->Tail(), "\r\n<f>%MAINTEXT% none</f>\r\n");
  EXPECT_EQ(frame->Wrap("<P>body</P>"),
            "<t>Notes</t>\r\n<P>body</P>\r\n<f>%MAINTEXT% none</f>\r\n");
}

// A value is put in as it is, never searched again: a file named
// "x%MAINTEXT%y.txt" must not move the body into the title.
TEST(FillTemplate, ValuesHoldingPlaceholdersStayText) {
  // In the fourth case, "%MAIN", the title "TEXT" and the real placeholder read
  // "%MAINTEXT%MAINTEXT%". Splitting at the first match there would leave an empty head. The split
  // stays at the template's own %MAINTEXT%, so the head is "%MAINTEXT" and the tail is empty.
  struct Case {
    const char* name;
    std::string text, title, encoding, head, tail;
  } cases[] = {
      {"a title holding the main text", "<t>%TITLE%</t>%MAINTEXT%<e>", "x%MAINTEXT%y", "E",
       "<t>x%MAINTEXT%y</t>", "<e>"},
      {"an encoding holding the main text", "%ENCODING%|%MAINTEXT%|%ENCODING%", "T", "%MAINTEXT%",
       "%MAINTEXT%|", "|%MAINTEXT%"},
      {"a title holding the encoding", "%TITLE%%MAINTEXT%%TITLE%", "%ENCODING%", "E", "%ENCODING%",
       "%ENCODING%"},
      {"a title that ends a placeholder begun in the text", "%MAIN%TITLE%%MAINTEXT%", "TEXT", "E",
       "%MAINTEXT", ""},
      {"an empty title between the halves of one", "%TI%TITLE%TLE%%MAINTEXT%", "", "E", "%TITLE%",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto frame = FillTemplate(c.text, c.title, c.encoding);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Head(), c.head);
    EXPECT_EQ(frame->Tail(), c.tail);
  }
}

// 20,000 titles of 2,000 characters make 40 MB of page: it is handed on in
// pieces of a bounded size, not built whole.
TEST(FillTemplate, WritesAManyTimesFilledTemplateInBoundedPieces) {
  // Each head unit is "<b>", the 2,000-character title and "</b>", which is 7 + 2,000 characters.
  // The tail repeats a 200,000-character encoding three times.
  const std::string text = Repeat("<b>%TITLE%</b>", 20000) + "%MAINTEXT%" + Repeat("%ENCODING%", 3);
  const std::string title(2000, 't');
  const std::string encoding(200000, 'e');
  const auto frame = FillTemplate(text, title, encoding);
  ASSERT_TRUE(frame);
  std::size_t total = 0;
  std::size_t largest = 0;
  const auto count = [&](std::string_view piece) {
    total += piece.size();
    largest = std::max(largest, piece.size());
    return true;
  };
  EXPECT_TRUE(frame->WriteHead(count));
  EXPECT_EQ(total, 20000 * (7 + title.size()));
  // Every piece WriteHead passes to the callback stays within 64 KiB.
  EXPECT_LE(largest, std::size_t{64} << 10);
  EXPECT_TRUE(frame->WriteTail(count));
  // A value longer than that is passed as one piece of its own, so the largest piece is now the
  // encoding's 200,000 characters.
  EXPECT_EQ(largest, encoding.size());  // a long value goes on where it lies
  // A callback returning false stops the writing, and WriteHead then returns false.
  EXPECT_FALSE(frame->WriteHead([](std::string_view) { return false; }));
}

TEST(FillTemplate, WithoutMainTextIsInvalid) {
  // A placeholder broken by a line end, or written in lower case, is not %MAINTEXT%, so these give
  // TemplateError::Invalid.
  for (const char* text : {"", "<html>%TITLE%</html>", "%MAIN\r\nTEXT%", "%maintext%"}) {
    SCOPED_TRACE(text);
    const auto frame = FillTemplate(text, "T", "E");
    ASSERT_FALSE(frame);
    EXPECT_EQ(frame.error(), TemplateError::Invalid);
  }
}

// The stylesheet goes where the template asks for it (%STYLESHEET%, every
// one), otherwise before its first </head> in any letter case, otherwise
// nowhere; without a stylesheet a template without the placeholder keeps
// its bytes.
TEST(WithStyleSheet, PlacesTheLinkAtItsPlaceholderOrBeforeTheHeadEnd) {
  Settings s;
  s.HTML5 = true;
  const std::string link = "<link rel=\"stylesheet\" href=\"a.css\">";
  const std::string plain = "<html><head>\r\n<title>%TITLE%</title>\r\n</HEAD>%MAINTEXT%</head>";
  EXPECT_EQ(WithStyleSheet(plain, s), plain);
  // With no stylesheet, each %STYLESHEET% is removed.
  EXPECT_EQ(WithStyleSheet("<head>%STYLESHEET%</head>%MAINTEXT%", s), "<head></head>%MAINTEXT%");
  s.StyleSheet = "a.css";
  // Without the placeholder, the link and a CRLF go before the first </HEAD> only. With it, every
  // %STYLESHEET% becomes the link with no line end, and </head> is not used.
  EXPECT_EQ(WithStyleSheet(plain, s),
            "<html><head>\r\n<title>%TITLE%</title>\r\n" + link + "\r\n</HEAD>%MAINTEXT%</head>");
  EXPECT_EQ(WithStyleSheet("%STYLESHEET%<head>%STYLESHEET%</head>%MAINTEXT%", s),
            link + "<head>" + link + "</head>%MAINTEXT%");
  EXPECT_EQ(WithStyleSheet("<body>%MAINTEXT%</body>", s), "<body>%MAINTEXT%</body>");
  // An address cannot form a placeholder with the template around it.
  s.StyleSheet = "%MAINTEXT%a%20b.css";
  // The two "%" around MAINTEXT come out as "&#37;" while "%20" stays, so FillTemplate finds only
  // the template's own %MAINTEXT%.
  const std::string styled = WithStyleSheet("<head></head>%MAINTEXT%", s);
  const Expected<TemplateFrame, TemplateError> frame = FillTemplate(styled, "t", "UTF-8");
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->Wrap("BODY"),
            "<head><link rel=\"stylesheet\" href=\"&#37;MAINTEXT&#37;a%20b.css\">\r\n</head>BODY");
}

// After reading, every line, the last included, ends with CRLF. Windows-1252 bytes become UTF-8
// and a byte-order mark is dropped. No %MAINTEXT% is required here.
TEST(ReadTemplateFile, ReadsLinesOfAnyEndAsCrLf) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    std::string bytes, expected;
  } cases[] = {
      {"LF lines", "<p>\n%MAINTEXT%\n</p>", "<p>\r\n%MAINTEXT%\r\n</p>\r\n"},
      {"CR lines", "<p>\r%MAINTEXT%\r", "<p>\r\n%MAINTEXT%\r\n"},
      {"mixed", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
      {"Windows-1252", "<p>caf\xE9</p>", "<p>caf\xC3\xA9</p>\r\n"},
      {"UTF-8 with BOM", "\xEF\xBB\xBF<p>\xE2\x82\xAC</p>\r\n", "<p>\xE2\x82\xAC</p>\r\n"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder.Write("t.html", c.bytes);
    const auto text = ReadTemplateFile(file.string());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.expected);
  }
}

TEST(ReadTemplateFile, ReportsMissingAndTooLargeFiles) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "dir.html");
  // 102,388 "x" plus the 12 bytes of "%MAINTEXT%\r\n" make exactly 102,400 bytes, which
  // kTemplateChoiceLimit still accepts; one byte more gives TooLarge.
  std::string at_limit = Repeat("x", 102400 - 12) + "%MAINTEXT%\r\n";
  const auto fits = folder.Write("fits.html", at_limit);
  const auto too_large = folder.Write("large.html", at_limit + "x");
  struct Case {
    std::string file;
    std::optional<TemplateError> error;
  } cases[] = {
      {fits.string(), std::nullopt},
      {too_large.string(), TemplateError::TooLarge},
      {(folder.path() / "missing.html").string(), TemplateError::NotFound},
      {(folder.path() / "dir.html").string(), TemplateError::NotFound},
      {"", TemplateError::NotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto text = ReadTemplateFile(c.file, kTemplateChoiceLimit);
    ASSERT_EQ(text.has_value(), !c.error.has_value());
    if (c.error) {
      EXPECT_EQ(text.error(), *c.error);
    }
  }
}

// The jobs and the start-up check read templates up to 16 MiB: a larger one
// is refused with that limit, never with the 100 kb of a template chosen in
// the Options dialog, which larger ones under 16 MiB pass.
TEST(ReadTemplateFile, ALargerTemplateThanTheJobsReadNamesTheirLimit) {
  ScratchFolder folder;
  // Without a limit argument, kTemplateReadLimit applies; this file exceeds it by the 10 bytes of
  // "%MAINTEXT%".
  const auto large =
      folder.Write("large.html", "%MAINTEXT%" + std::string(kTemplateReadLimit, 'x'));
  const auto three_mb = folder.Write("3mb.html", "%MAINTEXT%" + std::string(3 << 20, 'x'));
  const auto text = ReadTemplateFile(large.string());
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), TemplateError::TooLargeToRead);
  EXPECT_EQ(CheckTemplateFile(large.string()), TemplateError::TooLargeToRead);
  EXPECT_EQ(TemplateErrorMessage(text.error(), large.string(), InterfaceTexts()),
            "Template files larger than 16 MB are not supported!");
  EXPECT_EQ(CheckTemplateFile(three_mb.string()), std::nullopt);
}

TEST(TemplateErrorMessage, GivesTheTextsOfTheLoadedLanguage) {
  const InterfaceTexts english;
  // The "$" of the text is replaced by the file name, and a "$" inside the name is inserted as it
  // stands.
  EXPECT_EQ(TemplateErrorMessage(TemplateError::NotFound, "/t/a $.html", english),
            "File with filename \"/t/a $.html\" not found!");
  EXPECT_EQ(TemplateErrorMessage(TemplateError::TooLarge, "/t/a.html", english),
            "Template files larger than 100 kb are not supported!");
  EXPECT_EQ(TemplateErrorMessage(TemplateError::Invalid, "/t/a.html", english),
            "File format does not appear to be a valid Vellicor Template!");

  InterfaceTexts translated;
  // Texts 99, 111, 112 and 211 supply the NotFound, Invalid, TooLarge and TooLargeToRead messages.
  translated.Set(99, "Datei \"$\" fehlt");
  translated.Set(111, "Keine Vorlage");
  translated.Set(112, "Zu gross");
  translated.Set(211, "Viel zu gross");
  EXPECT_EQ(TemplateErrorMessage(TemplateError::NotFound, "/t/a.html", translated),
            "Datei \"/t/a.html\" fehlt");
  EXPECT_EQ(TemplateErrorMessage(TemplateError::Invalid, "/t/a.html", translated), "Keine Vorlage");
  EXPECT_EQ(TemplateErrorMessage(TemplateError::TooLarge, "/t/a.html", translated), "Zu gross");
  EXPECT_EQ(TemplateErrorMessage(TemplateError::TooLargeToRead, "/t/a.html", translated),
            "Viel zu gross");
  // A translation that dropped the "$" still names the file, in front.
  translated.Set(99, "fehlt");
  EXPECT_EQ(TemplateErrorMessage(TemplateError::NotFound, "/t/a.html", translated),
            "/t/a.htmlfehlt");
}

TEST(ReportTemplateError, ShowsTheMessageAndSwitchesTheTemplateOff) {
  FakeJobHost host;
  Settings s;
  s.Template = true;
  s.TemplateFile = "/srv/templates/page.html";
  // The file name may be the very field that gets cleared.
  ReportTemplateError(host, s, TemplateError::NotFound, s.TemplateFile);
  // The message still holds the full path, so it is built before TemplateFile is cleared.
  EXPECT_EQ(host.calls,
            std::vector<std::string>{
                "ReportError File with filename \"/srv/templates/page.html\" not found!"});
  EXPECT_FALSE(s.Template);
  EXPECT_EQ(s.TemplateFile, "");
}

// Each failure gives exactly one message, then Template is switched off and TemplateFile cleared;
// the result matches Template. An empty file name is not checked.
TEST(CheckConfiguredTemplate, ReportsMissingAndInvalidTemplatesOnce) {
  ScratchFolder folder;
  const std::string good = folder.Write("good.html", "<b>%MAINTEXT%</b>\n").string();
  const std::string split = folder.Write("split.html", "<b>%MAIN\nTEXT%</b>").string();
  // The 18 bytes are "<b>", a zero byte, "%MAINTEXT%" and "</b>". The placeholder behind the zero
  // byte is not found, so the file is invalid.
  const std::string after_zero =
      folder.Write("zero.html", std::string("<b>\0%MAINTEXT%</b>", 18)).string();
  const std::string missing = (folder.path() / "missing.html").string();
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> errors;
  } cases[] = {
      {"no template named", "", {}},
      {"usable", good, {}},
      {"missing", missing, {"File with filename \"" + missing + "\" not found!"}},
      {"placeholder split over two lines",
       split,
       {"File format does not appear to be a valid Vellicor Template!"}},
      {"placeholder after a zero byte",
       after_zero,
       {"File format does not appear to be a valid Vellicor Template!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeJobHost host;
    Settings s;
    s.Template = true;
    s.TemplateFile = c.file;
    const bool usable = CheckConfiguredTemplate(host, s);
    EXPECT_EQ(host.errors, c.errors);
    EXPECT_EQ(usable, c.errors.empty());
    EXPECT_EQ(s.Template, c.errors.empty());
    EXPECT_EQ(s.TemplateFile, c.errors.empty() ? c.file : "");
  }
}

// Inserted text joined with its surroundings, or with a second insertion, can spell a placeholder
// but is left as text. For example, "%%TITLE%ODING%" with "ENC" reads "%ENCODING%" and is not
// filled.
TEST(ApplyTemplatePlaceholders, APlaceholderFormedAcrossAnInsertionStaysText) {
  struct Case {
    const char* name;
    std::string text, title, expected;
  } cases[] = {
      {"empty title joins the two halves", "<t>%TI%TITLE%TLE%</t>", "", "<t>%TITLE%</t>"},
      {"title ends what the text begins", "<%TI%TITLE%>", "TLE%", "<%TITLE%>"},
      {"title begins what the text ends", "<%TITLE%TLE%>", "%TI", "<%TITLE%>"},
      {"title completes the encoding", "%%TITLE%ODING%", "ENC", "%ENCODING%"},
      {"inserted text alone stays", "%TITLE%%TITLE%", "LE%%TIT", "LE%%TITLE%%TIT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApplyTemplatePlaceholders(c.text, c.title, "E"), c.expected);
  }
}

}  // namespace
}  // namespace vellicor

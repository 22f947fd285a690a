/*
 * Tests the path text helpers. It splits a path into folder, file name and extension for a given
 * separator, detects RTF files and replaces blanks in file names. It also builds the target HTML
 * name for each way a source or target is chosen, and round-trips UTF-8 through
 * std::filesystem::path. Rows pass the separator explicitly, so Windows and POSIX rules are both
 * checked on any host; calls that omit it are given POSIX paths.
 */
#include "text/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace vellicor {
namespace {

// folder, file_name and extension are the three expected parts of path when split at separator.
struct PartsCase {
  const char* name;
  std::string path;
  char separator;
  std::string folder;
  std::string file_name;
  std::string extension;
};

// FolderPart keeps its trailing separator, and FileNamePart is what follows it. Extension takes no
// separator and starts at the last dot anywhere, so a dotted folder gives ".b/README". With '\\'
// as separator, '/' and a drive's ':' also end the folder; with '/' both are letters.
TEST(PathParts, FolderFileNameAndExtension) {
  const PartsCase cases[] = {
      {"posix path", "/home/ann/notes.txt", '/', "/home/ann/", "notes.txt", ".txt"},
      {"posix name only", "notes.txt", '/', "", "notes.txt", ".txt"},
      {"posix folder only", "/home/ann/", '/', "/home/ann/", "", ""},
      {"posix no extension", "/home/ann/README", '/', "/home/ann/", "README", ""},
      {"posix dot in folder counts", "/home/a.b/README", '/', "/home/a.b/", "README", ".b/README"},
      {"posix hidden file", "/home/ann/.profile", '/', "/home/ann/", ".profile", ".profile"},
      {"posix last dot wins", "/srv/site.tar.gz", '/', "/srv/", "site.tar.gz", ".gz"},
      {"colon is a letter on posix", "/srv/a:b.txt", '/', "/srv/", "a:b.txt", ".txt"},
      {"backslash is a letter on posix", "/srv/a\\b.txt", '/', "/srv/", "a\\b.txt", ".txt"},
      {"windows path", "C:\\My Texts\\first notes.txt", '\\', "C:\\My Texts\\", "first notes.txt",
       ".txt"},
      {"windows drive only", "C:notes.txt", '\\', "C:", "notes.txt", ".txt"},
      {"windows slash separates", "C:\\a/b.txt", '\\', "C:\\a/", "b.txt", ".txt"},
      {"windows dot in folder", "C:\\Release.2\\README", '\\', "C:\\Release.2\\", "README",
       ".2\\README"},
      {"empty", "", '/', "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FolderPart(c.path, c.separator), c.folder);
    EXPECT_EQ(FileNamePart(c.path, c.separator), c.file_name);
    EXPECT_EQ(Extension(c.path), c.extension);
  }
}

// The extension must equal ".rtf" in any letter case, so ".rtf.txt", ".rtfx", a dotted folder and
// a bare "rtf" all fail.
TEST(PathParts, RtfExtensionInAnyLetterCase) {
  EXPECT_TRUE(IsRtfPath("/docs/letter.rtf"));
  EXPECT_TRUE(IsRtfPath("/docs/LETTER.RTF"));
  EXPECT_TRUE(IsRtfPath("C:\\Docs\\Letter.Rtf"));
  EXPECT_FALSE(IsRtfPath("/docs/notes.rtf.txt"));
  EXPECT_FALSE(IsRtfPath("/docs/x.rtf/README"));
  EXPECT_FALSE(IsRtfPath("/docs/rtf"));
  EXPECT_FALSE(IsRtfPath("/docs/a.rtfx"));
}

TEST(PathParts, BlanksReplacedInFileNameOnly) {
  // Each blank in the file name becomes '_', so two blanks give two. Blanks in the folder stay,
  // and a path with no file name is unchanged.
  EXPECT_EQ(ReplaceSpacesInFileName("/My Docs/old  notes v2.txt"), "/My Docs/old__notes_v2.txt");
  EXPECT_EQ(ReplaceSpacesInFileName("C:\\My Docs\\a b.txt", '\\'), "C:\\My Docs\\a_b.txt");
  EXPECT_EQ(ReplaceSpacesInFileName("/My Docs/"), "/My Docs/");
}

struct TargetCase {
  const char* name;
  std::string actual;
  std::string expected;
};

// The actual values are computed when the case array is built, before any trace exists, so
// SCOPED_TRACE only labels the comparisons.
void ExpectTargets(const TargetCase* begin, const TargetCase* end) {
  for (const TargetCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    EXPECT_EQ(c->actual, c->expected);
  }
}

// The target is the output folder plus the source's name with its extension replaced by ".html".
// true replaces blanks in that name but never in either folder.
TEST(TargetNames, FromTheOpenDialogGoIntoTheOutputFolder) {
  const TargetCase cases[] = {
      {"blanks replaced", TargetInFolder("C:\\My Texts\\first notes.txt", "D:\\Web\\", true, '\\'),
       "D:\\Web\\first_notes.html"},
      {"blanks kept", TargetInFolder("C:\\My Texts\\first notes.txt", "D:\\Web\\", false, '\\'),
       "D:\\Web\\first notes.html"},
      {"output folder is the source folder",
       TargetInFolder("C:\\My Texts\\first notes.txt", "C:\\My Texts\\", true, '\\'),
       "C:\\My Texts\\first_notes.html"},
      {"folder dot leaves no name",
       TargetInFolder("C:\\Release.2\\README", "D:\\Web\\", true, '\\'), "D:\\Web\\.html"},
      {"posix", TargetInFolder("/home/ann/my notes.rtf", "/srv/www/", true),
       "/srv/www/my_notes.html"},
      {"posix folder blanks stay", TargetInFolder("/a/b c.txt", "/my web/", true),
       "/my web/b_c.html"},
  };
  ExpectTargets(std::begin(cases), std::end(cases));
}

// The chosen folder is kept, and any extension becomes ".html" or ".html" is added. A dot in the
// folder is not taken as an extension here.
TEST(TargetNames, FromTheSaveDialogTakeHtml) {
  const TargetCase cases[] = {
      {"htm becomes html", TargetForChosenPath("D:\\Web\\page.htm", true, '\\'),
       "D:\\Web\\page.html"},
      {"no extension", TargetForChosenPath("D:\\Web\\notes", true, '\\'), "D:\\Web\\notes.html"},
      {"other extension dropped", TargetForChosenPath("D:\\Web\\my.page", true, '\\'),
       "D:\\Web\\my.html"},
      {"blanks replaced", TargetForChosenPath("/my web/my page.htm", true), "/my web/my_page.html"},
      {"blanks kept", TargetForChosenPath("/my web/my page.htm", false), "/my web/my page.html"},
      {"stays in a dotted folder", TargetForChosenPath("/srv/v1.0/notes", false),
       "/srv/v1.0/notes.html"},
  };
  ExpectTargets(std::begin(cases), std::end(cases));
}

// The target stays in the source folder; non-ASCII UTF-8 bytes in the name are kept as they are.
TEST(TargetNames, BesideTheSourceStayInItsFolder) {
  const TargetCase cases[] = {
      {"windows blanks replaced", TargetBesideSource("C:\\My Docs\\old notes.txt", true, '\\'),
       "C:\\My Docs\\old_notes.html"},
      {"windows blanks kept", TargetBesideSource("C:\\My Docs\\old notes.txt", false, '\\'),
       "C:\\My Docs\\old notes.html"},
      {"posix", TargetBesideSource("/home/ann/My Docs/old notes.txt", true),
       "/home/ann/My Docs/old_notes.html"},
      {"rtf", TargetBesideSource("/home/ann/Letter.RTF", true), "/home/ann/Letter.html"},
      {"no extension", TargetBesideSource("/home/ann/README", true), "/home/ann/README.html"},
      {"dotted folder, no extension", TargetBesideSource("/data/v1.0/READ ME", true),
       "/data/v1.0/READ_ME.html"},
      {"windows dotted folder", TargetBesideSource("C:\\Release.2\\README", true, '\\'),
       "C:\\Release.2\\README.html"},
      {"non-ASCII name", TargetBesideSource("/home/ann/résumé final.txt", true),
       "/home/ann/résumé_final.html"},
  };
  ExpectTargets(std::begin(cases), std::end(cases));
}

TEST(TargetNames, TypedNamesAreTakenInTheOutputFolder) {
  const struct {
    const char* name;
    std::string typed, out_directory, source;
    char separator;
    std::string target;
  } cases[] = {
      {"bare name into the output folder", "typed.html", "/srv/out/", "/home/in/a.txt", '/',
       "/srv/out/typed.html"},
      {"relative folder into the output folder", "sub/typed.html", "/srv/out/", "/in/a.txt", '/',
       "/srv/out/sub/typed.html"},
      {"output folder without its separator", "typed.html", "/srv/out", "/in/a.txt", '/',
       "/srv/out/typed.html"},
      {"no output folder: beside the source", "typed.html", "", "/home/in/a.txt", '/',
       "/home/in/typed.html"},
      {"absolute stays", "/tmp/x.html", "/srv/out/", "/in/a.txt", '/', "/tmp/x.html"},
      {"empty stays empty", "", "/srv/out/", "/in/a.txt", '/', ""},
      {"nothing to go by", "typed.html", "", "a.txt", '/', "typed.html"},
      {"windows bare name", "typed.html", "D:\\Web\\", "C:\\in\\a.txt", '\\',
       "D:\\Web\\typed.html"},
      {"windows drive path stays", "C:\\x.html", "D:\\Web\\", "C:\\in\\a.txt", '\\',
       "C:\\x.html"},
      {"windows share stays", "\\\\srv\\x.html", "D:\\Web\\", "C:\\a.txt", '\\',
       "\\\\srv\\x.html"},
  };
  // A relative name joins the output folder, with a separator added if missing, or the source's
  // folder when no output folder is given. Absolute POSIX, drive and "\\\\" share paths, and an
  // empty name, stay as they are. With no folder to go by, the name stays as typed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TargetFromTypedName(c.typed, c.out_directory, c.source, c.separator), c.target);
  }
}

TEST(PathConversion, Utf8SurvivesTheFileSystemPathType) {
  const std::string utf8 = "/tmp/Привет мир/файл \"x\".txt";
  // Cyrillic letters, blanks and quotes survive byte for byte, and filename() of the converted
  // path gives back the last part.
  EXPECT_EQ(PathToUtf8(PathFromUtf8(utf8)), utf8);
  EXPECT_EQ(PathToUtf8(PathFromUtf8(utf8).filename()), "файл \"x\".txt");
}

}  // namespace
}  // namespace vellicor

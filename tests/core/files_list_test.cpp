/*
 * Tests FilesList, the list of source files: walking a folder tree, appending single files, adding
 * paths not yet listed, removing and reordering rows, and summing up counts of .txt and .rtf
 * sources. The fixture owns a ScratchFolder that the tests write files into. It also owns a list
 * built with TypeOf, so each row's Type shows which full path it was computed from. Rows are
 * compared as paths below the scratch folder with '/' separators, so the same expected orders hold
 * on every system. Cases that depend on symbolic links, FIFOs or letter case are guarded per
 * platform.
 */
#include "files/files_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/source_kind.h"
#include "posix_only.h"
#include "scratch_folder.h"
#include "text/paths.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Type function given to the fixture's list. It only prefixes the full path, so a test can see
// which path a row's type was asked for, e.g. "type of " + Root() + "Letter.Rtf".
std::string TypeOf(const std::string& path) {
  return "type of " + path;
}

class FilesListTest : public ::testing::Test {
 protected:
  // The scratch folder as rows store it: its path with one separator appended, which matches the
  // Path the list gives rows of that folder.
  std::string Root() const { return folder_.path().string() + kPathSeparator; }

  // Each row as its path below the scratch folder, with '/' on every
  // system, so orders read plainly.
  std::vector<std::string> ListedBelowRoot() const { return BelowRoot(list_); }
  // Strips the Root() prefix only where it is present, so rows of other folders or relative rows
  // stay whole. Replacing the separator changes nothing where it already is '/'.
  std::vector<std::string> BelowRoot(const FilesList& list) const {
    std::vector<std::string> listed;
    for (const FilesListRow& row : list.Rows()) {
      std::string path = RowSourcePath(row);
      if (path.starts_with(Root())) path.erase(0, Root().size());
      std::replace(path.begin(), path.end(), kPathSeparator, '/');
      listed.push_back(path);
    }
    return listed;
  }

  // Bare file names in row order, without the folder part.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const FilesListRow& row : list_.Rows()) names.push_back(row.Filename);
    return names;
  }

  ScratchFolder folder_;
  // Lists that are default-constructed in other tests have no type function, and their rows get an
  // empty Type.
  FilesList list_{TypeOf};
};

// Acceptance goes by the extension at the end of the whole path, in any letter case. Only .txt and
// .rtf pass, and a name that is just ".txt" counts. A ".txt" on a folder, or one followed by more
// characters, does not count.
TEST(FilesListSourceKind, ExtensionOfTheWholePathInAnyCase) {
  struct Case {
    const char* path;
    bool accepted;
    bool txt;
  };
  const Case cases[] = {
      {"/docs/notes.txt", true, true},   {"/docs/notes.TXT", true, true},
      {"/docs/Letter.Rtf", true, false}, {"/docs/.txt", true, true},
      {"/docs/notes.tx", false, false},  {"/docs/notes.txt2", false, false},
      {"/docs/a.txt.bak", false, false}, {"/docs/x.txt/README", false, false},
      {"README", false, false},          {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsAcceptedSourceName(c.path), c.accepted);
    EXPECT_EQ(IsTxtSourceName(c.path), c.txt);
  }
}

TEST_F(FilesListTest, ScanWalksSubfoldersFirstThenFilesInCaselessNameOrder) {
  std::vector<std::string> names = {
      "b.txt",       "a.rtf",          "Letter.Rtf",       "notes.md",      "notes.tx",
      "notes.txt2",  "README",         "Zeta/c.txt",       ".hidden/h.txt", "alpha/B.TXT",
      "alpha/a.Txt", "alpha/.dot.rtf", "alpha/deep/d.txt", "Beta/Z.txt",    "Beta/_x.txt",
      "Beta/a.txt",  "Beta/A.txt",     "dir.txt/inner.rtf"};
  // Within each folder, subfolders come before files, and each group is sorted without regard to
  // case: "alpha" precedes "Beta" and "Zeta", and a leading dot or underscore sorts first. Only
  // .txt and .rtf files are listed, so notes.md, notes.tx, notes.txt2 and README are skipped.
  // dir.txt is entered as a folder despite its extension.
  std::vector<std::string> listed = {
      ".hidden/h.txt", "alpha/deep/d.txt",  "alpha/.dot.rtf", "alpha/a.Txt",
      "alpha/B.TXT",   "Beta/_x.txt",       "Beta/A.txt",     "Beta/a.txt",
      "Beta/Z.txt",    "dir.txt/inner.rtf", "Zeta/c.txt",     "a.rtf",
      "b.txt",         "Letter.Rtf"};
  // 14 rows: 10 .txt files, and 4 .rtf files (.dot.rtf, inner.rtf, a.rtf, Letter.Rtf).
  std::string summary = "Listed Files: 14 (10txt/4rtf)";
#ifdef _WIN32
  // Names that differ only in letter case name one file there.
  std::erase(names, "Beta/A.txt");
  std::erase(listed, "Beta/A.txt");
  summary = "Listed Files: 13 (9txt/4rtf)";
#endif
  // Every file holds five bytes, which the Size check on the last row relies on.
  for (const std::string& name : names) folder_.Write(name, "12345");
  // Where a FIFO can be made, one named like a source must not be listed; the expected list has no
  // pipe.txt.
  if (testing::kHasFifos) {
    ASSERT_TRUE(testing::MakeFifo(folder_.path() / "pipe.txt"));
  }

  // Given with a ".." and a trailing separator: rows still get the plain
  // absolute folder.
  EXPECT_EQ(list_.ScanFolder(folder_.path() / "alpha" / ".." / "", {}), ScanEnd::Finished);

  EXPECT_EQ(ListedBelowRoot(), listed);
  // The last row is Letter.Rtf, the final file of the root folder in caseless order, because the
  // root's files come after all its subfolders.
  const FilesListRow& last = list_.Rows().back();
  EXPECT_EQ(last.Path, Root());
  EXPECT_EQ(last.Size, 5u);
  EXPECT_EQ(last.Type, "type of " + Root() + "Letter.Rtf");
  EXPECT_EQ(list_.Summary("Listed Files:"), summary);
}

TEST_F(FilesListTest, ScanListsLinksToFilesButNeverEntersLinksToFolders) {
  VELLICOR_SKIP_ON_WINDOWS("symbolic links need a privilege there");
  folder_.Write("tree/real/r.txt", "abc");
  fs::create_symlink("real/r.txt", folder_.path() / "tree/link.txt");
  fs::create_symlink("real/missing.txt", folder_.path() / "tree/dangling.txt");
  // link.txt points at a file and is listed. dangling.txt points nowhere, and up and again point
  // at folders; none of the three appears. Entering up would lead back into the scratch folder.
  fs::create_symlink("..", folder_.path() / "tree/up");
  fs::create_symlink("real", folder_.path() / "tree/again");
  fs::create_symlink("tree", folder_.path() / "named");

  // Started through a link, which the rows keep as the user named it.
  EXPECT_EQ(list_.ScanFolder(folder_.path() / "named", {}), ScanEnd::Finished);

  // The subfolder real comes before the file link.txt. The size 3 is that of r.txt's "abc", so the
  // link is followed to read its size.
  EXPECT_EQ(ListedBelowRoot(), (std::vector<std::string>{"named/real/r.txt", "named/link.txt"}));
  EXPECT_EQ(list_.Rows()[1].Size, 3u);
}

TEST_F(FilesListTest, KeepGoingIsAskedBeforeEachFolderAndStopsAtOnce) {
  for (const char* name : {"top.txt", "a/a.txt", "a/a.rtf", "b/b.txt", "c/c.txt"}) {
    folder_.Write(name, "x");
  }
  struct Case {
    const char* name;
    std::size_t answers_yes;  // calls answered true before the first false
    ScanEnd end;
    // The row count passed to each call, in call order.
    std::vector<std::size_t> counts_seen;
    std::vector<std::string> listed;
  };
  // Folders are visited in the order root, a, b, c, and the root's own top.txt is added only after
  // its subfolders. So the counts run 1 (old.txt) before root, 1 before a, 3 before b and 4 before
  // c. Answering false on the third call stops before b: the rows a added stay, and top.txt is
  // never added.
  const Case cases[] = {
      {"never stopped",
       99,
       ScanEnd::Finished,
       {1, 1, 3, 4},
       {"old.txt", "a/a.rtf", "a/a.txt", "b/b.txt", "c/c.txt", "top.txt"}},
      {"stopped at the third folder",
       2,
       ScanEnd::Stopped,
       {1, 1, 3},
       {"old.txt", "a/a.rtf", "a/a.txt"}},
      {"stopped before the first folder", 0, ScanEnd::Stopped, {1}, {"old.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesList list;
    // A row listed before the scan counts from the start.
    list.Append(Root(), "old.txt");
    std::vector<std::size_t> seen;
    const ScanEnd end = list.ScanFolder(folder_.path(), [&](std::size_t sources) {
      seen.push_back(sources);
      // True for the first answers_yes calls and false from then on.
      return seen.size() <= c.answers_yes;
    });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(seen, c.counts_seen);
    EXPECT_EQ(BelowRoot(list), c.listed);
  }
}

// A missing path, or a regular file given in place of a folder, still gets one keep-going call.
// The scan then ends Finished with no rows.
TEST_F(FilesListTest, FolderThatIsNotThereAddsNothing) {
  folder_.Write("plain.txt", "x");
  for (const fs::path& path : {folder_.path() / "missing", folder_.path() / "plain.txt"}) {
    SCOPED_TRACE(path.string());
    std::size_t calls = 0;
    // The callback counts its calls and always answers true.
    EXPECT_EQ(list_.ScanFolder(path, [&](std::size_t) { return ++calls > 0; }), ScanEnd::Finished);
    EXPECT_EQ(calls, 1u);
    EXPECT_TRUE(list_.Empty());
  }
}

TEST_F(FilesListTest, AppendListsEveryTimeWithSizeTypeAndTrailingSeparator) {
  folder_.Write("a.txt", "12345");
  fs::create_directory(folder_.path() / "sub.txt");
  const std::string without_separator = folder_.path().string();

  list_.Append(Root(), "a.txt");
  // The same file given without the trailing separator: the row's Path still gains one, and the
  // repeated file is listed a second time.
  list_.Append(without_separator, "a.txt");
  // Neither a missing file nor a folder is refused. Both are listed, with Size 0.
  list_.Append(Root(), "missing.txt");
  list_.Append(Root(), "sub.txt");
  // An empty folder stays empty in the row rather than being resolved to a path.
  list_.Append("", "relative.txt");

  ASSERT_EQ(list_.Count(), 5u);
  for (const FilesListRow& row : list_.Rows().first(2)) {
    EXPECT_EQ(row.Path, Root());
    EXPECT_EQ(row.Size, 5u);
    EXPECT_EQ(row.Type, "type of " + Root() + "a.txt");
  }
  EXPECT_EQ(list_.Rows()[2].Size, 0u);  // missing
  EXPECT_EQ(list_.Rows()[3].Size, 0u);  // a folder
  EXPECT_EQ(list_.Rows()[4].Path, "");  // the working folder stays implied
  // A list built without a type function leaves Type empty.
  FilesList untyped;
  untyped.Append(Root(), "a.txt");
  EXPECT_EQ(untyped.Rows()[0].Type, "");
}

TEST_F(FilesListTest, AddUnlistedSkipsPathsListedBeforeOrEarlierInTheCall) {
  list_.Append("/docs/", "a.txt");
  const std::vector<std::string> paths = {"/docs/a.txt", "/docs/b.txt", "/other/c.rtf",
                                          "/docs/b.txt", "/docs/A.txt", "relative.txt"};

  EXPECT_EQ(list_.AddUnlisted(paths), 4u);

  EXPECT_EQ(Names(),
            (std::vector<std::string>{"a.txt", "b.txt", "c.rtf", "A.txt", "relative.txt"}));
  std::vector<std::string> folders;
  for (const FilesListRow& row : list_.Rows()) folders.push_back(row.Path);
  // Each path is split into a folder that keeps its trailing '/' and a name, and a bare name gets
  // an empty folder.
  EXPECT_EQ(folders, (std::vector<std::string>{"/docs/", "/docs/", "/other/", "/docs/", ""}));
  // A second call adds nothing, because every path is now listed.
  EXPECT_EQ(list_.AddUnlisted(paths), 0u);
}

TEST_F(FilesListTest, RemoveKeepsTheOrderOfTheRest) {
  struct Case {
    const char* name;
    std::vector<std::size_t> indexes;
    std::vector<std::string> left;
  };
  // For {4, 1, 4, 99, 0}: e, b and a are removed once each, while the repeated 4 and the
  // out-of-range 99 are ignored, leaving c and d in their old order. The largest size_t, like 5,
  // is simply out of range.
  const Case cases[] = {
      {"none", {}, {"a", "b", "c", "d", "e"}},
      {"unsorted, repeated and out of range", {4, 1, 4, 99, 0}, {"c", "d"}},
      {"all", {3, 2, 1, 0, 4}, {}},
      {"only out of range", {5, static_cast<std::size_t>(-1)}, {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesList list;
    for (const char* name : {"a", "b", "c", "d", "e"}) list.Append("/x/", name);
    list.Remove(c.indexes);
    std::vector<std::string> left;
    for (const FilesListRow& row : list.Rows()) left.push_back(row.Filename);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(FilesListTest, ReorderTakesOnlyAWholeOrder) {
  struct Case {
    const char* name;
    std::vector<std::size_t> order;
    std::vector<std::string> rows;
  };
  // Starting from a, c, b, d, the order {3, 2, 1, 0} puts row 3 (d) first, then b, c, a. An order
  // that is not a full permutation of 0 to 3 leaves the rows as they were.
  const Case cases[] = {
      {"reversed", {3, 2, 1, 0}, {"d", "b", "c", "a"}},
      {"as it is", {0, 1, 2, 3}, {"a", "c", "b", "d"}},
      {"a row left out", {0, 1, 2}, {"a", "c", "b", "d"}},
      {"a row twice", {0, 0, 1, 2}, {"a", "c", "b", "d"}},
      {"an index out of range", {0, 1, 2, 4}, {"a", "c", "b", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesList list;
    for (const char* name : {"a", "c", "b", "d"}) list.Append("/x/", name);
    list.Reorder(c.order);
    std::vector<std::string> rows;
    for (const FilesListRow& row : list.Rows()) rows.push_back(row.Filename);
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(FilesListCounts, SummaryAsTheStatusBarShowsIt) {
  FilesList list;
  // With no rows the summary is only the label and the total, with no txt/rtf breakdown.
  EXPECT_EQ(list.Summary("Listed Files:"), "Listed Files: 0");
  for (const char* name : {"a.txt", "b.TXT", "c.Rtf", "d.md", "README"}) list.Append("/x/", name);
  list.Append("/x.txt/", "README");  // the folder's dot makes no extension of the name
  // Six rows: a.txt and b.TXT count as txt, c.Rtf counts as rtf, and d.md and both READMEs count
  // only in the total.
  const SourceCounts counts = list.Counts();
  EXPECT_EQ(counts.txt, 2u);
  EXPECT_EQ(counts.rtf, 1u);
  EXPECT_EQ(list.Summary("Listed Files:"), "Listed Files: 6 (2txt/1rtf)");
  // Removing every index brings the summary back to its bare form.
  list.Remove(std::vector<std::size_t>{0, 1, 2, 3, 4, 5});
  EXPECT_EQ(list.Summary("Listed Files:"), "Listed Files: 0");
}

}  // namespace
}  // namespace vellicor

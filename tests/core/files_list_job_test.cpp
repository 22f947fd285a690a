/*
 * Runs RunFilesListJob against a FakeJobHost and real files in a ScratchFolder, where each row
 * names a source file and its .html target is written beside it. The host's recorded calls check
 * the captions, labels and bars, and its scripted answers drive the questions about existing
 * targets. Pumps set to raise Stop or Cancel, or to change files mid-run, show how the run ends,
 * what it writes, and what it restores or deletes. Answers must be queued before the job runs
 * because the host takes them from the front. Table-driven tests make a fresh folder and host per
 * case so that no case sees another's files or answers.
 */
#include "jobs/files_list_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/convert.h"
#include "engine_test_support.h"
#include "fake_job_host.h"
#include "repeat_text.h"
#include "scratch_folder.h"
#include "text/paths.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::DefaultTestSettings;
using testing::FakeJobHost;
using testing::ScratchFolder;
using Answer = TargetExistsAnswer;

// A line of `bytes` bytes, CR LF included.
std::string TextOfSize(std::size_t bytes) {
  // For example, TextOfSize(100) gives 98 'a's plus CR LF, so the file on disk is exactly 100
  // bytes and matches the size Row lists for it.
  return std::string(bytes - 2, 'a') + "\r\n";
}

// Counts recorded host calls whose text begins with prefix; for example, "AskTargetExists" counts
// every existing-target question whatever its path.
std::size_t CountCalls(const FakeJobHost& host, std::string_view prefix) {
  return static_cast<std::size_t>(
      std::count_if(host.calls.begin(), host.calls.end(),
                    [prefix](const std::string& call) { return call.starts_with(prefix); }));
}

class FilesListJobTest : public ::testing::Test {
 protected:
  // Passes the name through ScratchFolder's UTF-8 helpers and make_preferred, so separators match
  // the paths the job puts into its results and messages.
  std::string PathOf(const std::string& name) const {
    fs::path path = folder_.path() / ScratchFolder::Utf8Path(name);
    return ScratchFolder::Utf8Of(path.make_preferred());
  }
  std::string Read(const std::string& name) const { return ScratchFolder::Read(PathOf(name)); }

  // A row for `name` in the scratch folder, listed with its present size.
  FilesListRow Row(const std::string& name) const {
    // The error_code overload of file_size reports a missing file through error instead of
    // throwing, and the row then lists size 0.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(folder_.path() / name, error);
    const fs::path path = folder_.path() / name;
    // The directory column gets a trailing kPathSeparator, and a nested name moves its subfolder
    // into that column, so the first field holds only the bare file name.
    return FilesListRow{path.filename().string(), path.parent_path().string() + kPathSeparator,
                        error ? 0 : size, "Text Document"};
  }

  JobResult Run(const std::vector<FilesListRow>& rows) {
    return RunFilesListJob(host_, settings_, rows);
  }

  std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : host_.calls) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }

  // Each TEST_F gets a fresh folder, host and default settings, and tests may change settings_
  // before calling Run.
  ScratchFolder folder_;
  FakeJobHost host_;
  Settings settings_ = DefaultTestSettings();
};

TEST_F(FilesListJobTest, ConvertsEveryRowBesideItsSourceWithCaptionsLabelsAndBars) {
  fs::create_directory(PathOf("My Docs"));
  folder_.Write("My Docs/old notes.txt", TextOfSize(100));
  folder_.Write("b.txt", TextOfSize(200));
  folder_.Write("c.txt", TextOfSize(700));

  // The listed sizes are 100, 200 and 700 bytes, 1000 in all, which fixes the total-bar values
  // checked below.
  const JobResult result = Run({Row("My Docs/old notes.txt"), Row("b.txt"), Row("c.txt")});

  EXPECT_EQ(result.end, JobEnd::Completed);
  // The space in "old notes" becomes an underscore in the target name, and each target lands in
  // its source's own folder.
  EXPECT_EQ(result.written, (std::vector<std::string>{PathOf("My Docs/old_notes.html"),
                                                      PathOf("b.html"), PathOf("c.html")}));
  EXPECT_TRUE(host_.errors.empty());
  // The page equals the engine's own conversion of the same text, titled with the bare name "b",
  // followed by one CR LF.
  EXPECT_EQ(Read("b.html"),
            ConvertText("b", TextOfSize(200), EngineContext{settings_, host_.run, host_}) + "\r\n");
  // The first caption appears twice: once before any file (as the empty-list test shows on its
  // own) and again when that file starts, so there are four calls for three files.
  EXPECT_EQ(CallsStartingWith("SetBatchCaption"),
            (std::vector<std::string>{"SetBatchCaption 1/3", "SetBatchCaption 1/3",
                                      "SetBatchCaption 2/3", "SetBatchCaption 3/3"}));
  EXPECT_EQ(CallsStartingWith("SetTargetLabel"),
            (std::vector<std::string>{"SetTargetLabel " + PathOf("My Docs/old_notes.html"),
                                      "SetTargetLabel " + PathOf("b.html"),
                                      "SetTargetLabel " + PathOf("c.html")}));
  // Bytes done over bytes listed: 100 of 1000 is 10, 300 of 1000 is 30, and 1000 of 1000 is 100.
  EXPECT_EQ(host_.total_progress, (std::vector<int>{10, 30, 100}));
  // Only the ends of the file bar are fixed here: its first value is 5 and its last is 100.
  EXPECT_EQ(host_.file_progress.front(), 5);
  EXPECT_EQ(host_.file_progress.back(), 100);
  EXPECT_TRUE(host_.opened.empty());
}

TEST_F(FilesListJobTest, TotalBarFromListedSizes) {
  struct Case {
    const char* name;
    std::vector<std::uint64_t> listed;  // the Size column
    std::vector<std::size_t> actual;    // the files' sizes when converted
    std::vector<int> total_progress;
  };
  // First case: 120 bytes in all, and the bar shows 30, then 70, then 120 capped at 100. Second
  // case: 150 bytes converted out of 200 listed gives 75, then 100. Third case: a listed total
  // beyond 32 bits leaves the bar at 0 for both files.
  const Case cases[] = {
      {"under 100 bytes in all: the bar shows bytes, capped",
       {30, 40, 50},
       {30, 40, 50},
       {30, 70, 100}},
      {"files grown since listing", {100, 100}, {150, 100}, {75, 100}},
      {"sizes beyond 32 bits", {4294967296ull, 100}, {100, 100}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    FakeJobHost host;
    std::vector<FilesListRow> rows;
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
      const std::string name = "f" + std::to_string(i) + ".txt";
      // Files get the actual sizes while rows carry the listed ones, so the bar divides the bytes
      // really converted by the total from the Size column.
      folder.Write(name, TextOfSize(c.actual[i]));
      rows.push_back({name, folder.path().string() + kPathSeparator, c.listed[i], "Text Document"});
    }
    RunFilesListJob(host, settings_, rows);
    EXPECT_EQ(host.total_progress, c.total_progress);
  }
}

TEST_F(FilesListJobTest, ASourceDeletedDuringTheRunIsSkippedAndReportedAtTheEnd) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) folder_.Write(name, TextOfSize(50));
  const std::vector<FilesListRow> rows = {Row("a.txt"), Row("b.txt"), Row("c.txt"), Row("d.txt")};
  // Pump 1 comes before the first file, so c.txt disappears after the list was made but before its
  // turn.
  host_.on_pump = [this](int pump) {
    if (pump == 1) fs::remove(PathOf("c.txt"));
  };

  const JobResult result = Run(rows);

  // c.txt gets no caption because its read fails, so the captions jump from 2/4 to 4/4. Its 50
  // bytes never count, so the total bar stays under 100.
  EXPECT_EQ(CallsStartingWith("SetBatchCaption"),
            (std::vector<std::string>{"SetBatchCaption 1/4", "SetBatchCaption 1/4",
                                      "SetBatchCaption 2/4", "SetBatchCaption 4/4"}));
  EXPECT_LT(host_.total_progress.back(), 100);
  EXPECT_FALSE(fs::exists(PathOf("c.html")));
  EXPECT_TRUE(fs::exists(PathOf("d.html")));
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(host_.errors[0],
            "Cannot read \"" + PathOf("c.txt") +
                "\": " + std::make_error_code(std::errc::no_such_file_or_directory).message());
  // The failure reaches the host once, as its very last call, after d.txt has been converted.
  EXPECT_EQ(host_.calls.back(), "ReportError " + host_.errors[0]);
  EXPECT_EQ(result.failures, host_.errors);
}

TEST_F(FilesListJobTest, FailuresAreCollectedAndReportedOnceWhileTheRunGoesOn) {
  folder_.Write("locked.txt", "new\r\n");
  folder_.Write("locked.html", "protected older output");
  // A read-only target, so overwriting it fails with permission denied; the owner's rights are
  // given back further down, before the folder is listed.
  fs::permissions(PathOf("locked.html"), fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(PathOf("folder.txt"));
  folder_.Write("boxed.txt", "text\r\n");
  fs::create_directory(PathOf("boxed.html"));
  folder_.Write("renamed.txt", "text\r\n");
  folder_.Write("renamed.html", "older");
  folder_.Write("good.txt", "fine\r\n");
  // Only locked.html, boxed.html and renamed.html exist, so three questions are asked. folder.txt
  // fails on reading, and the rename points into a subfolder that does not exist.
  host_.target_answers = {Answer::Overwrite, Answer::Overwrite, Answer::Rename};
  host_.name_answers = {std::string("no such folder/renamed")};

  const JobResult result = Run({Row("locked.txt"), Row("folder.txt"), Row("boxed.txt"),
                                Row("renamed.txt"), Row("good.txt")});

  EXPECT_EQ(result.end, JobEnd::Completed);
  EXPECT_EQ(result.written, std::vector<std::string>{PathOf("good.html")});
  ASSERT_EQ(host_.errors.size(), 1u);
  const std::vector<std::string> expected = {
      "Cannot write \"" + PathOf("locked.html") +
          "\": " + std::make_error_code(std::errc::permission_denied).message(),
      "Cannot read \"" + PathOf("folder.txt") +
          "\": " + std::make_error_code(std::errc::is_a_directory).message(),
      "Cannot write \"" + PathOf("boxed.html") +
          "\": " + std::make_error_code(std::errc::is_a_directory).message(),
      // The name as the user typed it, with its '/'.
      "Cannot write \"" + PathOf("") + "no such folder/renamed.html\": its folder does not exist",
  };
  EXPECT_EQ(result.failures, expected);
  EXPECT_EQ(result.converted, 1u);
  // Failed rows count as neither converted nor skipped: five rows give one converted and zero
  // skipped.
  EXPECT_EQ(result.skipped, 0u);
  // All four failures go to the host in a single ReportError, joined with newlines in row order.
  EXPECT_EQ(host_.errors[0],
            expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n" + expected[3]);
  // A failed overwrite leaves the older output in place, and the failed rename never touches
  // renamed.html.
  EXPECT_EQ(Read("locked.html"), "protected older output");
  EXPECT_EQ(Read("renamed.html"), "older");
  fs::permissions(PathOf("locked.html"), fs::perms::owner_all);
  // Nothing is left over from keeping the protected file's content aside.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{
                                 "boxed.html", "boxed.txt", "folder.txt", "good.html", "good.txt",
                                 "locked.html", "locked.txt", "renamed.html", "renamed.txt"}));
}

TEST_F(FilesListJobTest, ExistingTargetsFollowTheAnswers) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::optional<std::string> new_name;
    std::vector<bool> overwritten;  // per file a, b, c
    std::size_t questions;
  };
  // Answers are listed in the order they are asked. SkipAll or OverwriteAll at the first question
  // covers the remaining files, so only one question is asked.
  const Case cases[] = {
      {"skip all at the first", {Answer::SkipAll}, std::nullopt, {false, false, false}, 1},
      {"overwrite all at the first", {Answer::OverwriteAll}, std::nullopt, {true, true, true}, 1},
      {"skip, then overwrite, then skip",
       {Answer::Skip, Answer::Overwrite, Answer::Skip},
       std::nullopt,
       {false, true, false},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    FakeJobHost host;
    host.target_answers.assign(c.answers.begin(), c.answers.end());
    std::vector<FilesListRow> rows;
    // Every target already exists with the content "older", so each row asks a question unless an
    // earlier answer applied to all.
    for (const char* name : {"a", "b", "c"}) {
      folder.Write(std::string(name) + ".txt", "new text\r\n");
      folder.Write(std::string(name) + ".html", "older");
      rows.push_back({std::string(name) + ".txt", folder.path().string() + kPathSeparator, 10, ""});
    }

    const JobResult result = RunFilesListJob(host, settings_, rows);

    EXPECT_EQ(CountCalls(host, "AskTargetExists"), c.questions);
    // The counts of the run's summary: every file either converted or skipped.
    const auto overwritten =
        static_cast<std::size_t>(std::count(c.overwritten.begin(), c.overwritten.end(), true));
    EXPECT_EQ(result.converted, overwritten);
    EXPECT_EQ(result.skipped, 3 - overwritten);
    int i = 0;
    for (const char* name : {"a", "b", "c"}) {
      const std::string html = ScratchFolder::Read(folder.path() / (std::string(name) + ".html"));
      // A target counts as overwritten when its content is no longer "older".
      EXPECT_EQ(html != "older", c.overwritten[i++]) << name;
    }
    EXPECT_TRUE(host.errors.empty());
  }
}

TEST_F(FilesListJobTest, RenameWritesUnderTheNewName) {
  folder_.Write("report.txt", "new\r\n");
  folder_.Write("report.html", "older");
  host_.target_answers = {Answer::Rename};
  // The new name is given bare; the job adds .html and writes the file in the source's folder.
  host_.name_answers = {std::string("summary")};

  const JobResult result = Run({Row("report.txt")});

  EXPECT_EQ(result.written, std::vector<std::string>{PathOf("summary.html")});
  EXPECT_EQ(Read("report.html"), "older");
  EXPECT_NE(Read("summary.html").find("new"), std::string::npos);
  // The target label switches to the renamed path, so the last label shows where the file really
  // went.
  EXPECT_EQ(CallsStartingWith("SetTargetLabel").back(), "SetTargetLabel " + PathOf("summary.html"));
}

TEST_F(FilesListJobTest, CancelAllRestoresTheStateBeforeTheRun) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;  // for b.html, then d.html
    std::deque<std::optional<std::string>> names;
  };
  // Both cases end at d.html, the second through a Rename whose name dialog returns nothing.
  // Either way the a.html the run created is deleted and b.html gets back its content from before
  // the run.
  const Case cases[] = {
      {"cancel all", {Answer::Overwrite, Answer::Cancel}, {}},
      {"rename abandoned", {Answer::Overwrite, Answer::Rename}, {std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    FakeJobHost host;
    host.target_answers.assign(c.answers.begin(), c.answers.end());
    host.name_answers = c.names;
    // a.html is created, b.html overwritten, and d.html is where the user
    // cancels: Cancel All, or a Rename whose new name is never given. (A
    // second row for a source converted already is the next test.)
    for (const char* name : {"a.txt", "b.txt", "d.txt"}) folder.Write(name, "new text\r\n");
    folder.Write("b.html", "b before the run");
    folder.Write("d.html", "d before the run");
    const std::string dir = folder.path().string() + kPathSeparator;
    const std::vector<FilesListRow> rows = {
        {"a.txt", dir, 10, ""}, {"b.txt", dir, 10, ""}, {"d.txt", dir, 10, ""}};

    const JobResult result = RunFilesListJob(host, settings_, rows);

    EXPECT_EQ(result.end, JobEnd::Cancelled);
    EXPECT_TRUE(result.written.empty());
    // The folder listing shows that no a.html and no kept-aside copies remain after the cancel.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"a.txt", "b.html", "b.txt", "d.html", "d.txt"}));
    EXPECT_EQ(ScratchFolder::Read(folder.path() / "b.html"), "b before the run");
    EXPECT_EQ(ScratchFolder::Read(folder.path() / "d.html"), "d before the run");
    EXPECT_TRUE(host.errors.empty());
  }
}

TEST_F(FilesListJobTest, CancelAllAfterTheSameSourceTwiceDeletesWhatTheRunCreated) {
  folder_.Write("a.txt", "text\r\n");
  folder_.Write("b.txt", "text\r\n");
  folder_.Write("b.html", "older");
  host_.target_answers = {Answer::Overwrite, Answer::Cancel};

  // The first a.txt row creates a.html. The second finds that file and is asked (Overwrite).
  // Cancel at b.html must still delete a.html, because it did not exist before the run, and must
  // keep b.html's older content.
  Run({Row("a.txt"), Row("a.txt"), Row("b.txt")});

  EXPECT_EQ(CountCalls(host_, "AskTargetExists"), 2u);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", "b.html", "b.txt"}));
  EXPECT_EQ(Read("b.html"), "older");
}

TEST_F(FilesListJobTest, BackupsAreDroppedWhenTheRunEndsNormally) {
  folder_.Write("a.txt", "new\r\n");
  folder_.Write("a.html", "older");
  host_.target_answers = {Answer::Overwrite};

  const JobResult result = Run({Row("a.txt")});

  EXPECT_EQ(result.written, std::vector<std::string>{PathOf("a.html")});
  // Only the new a.html and its source remain, because the kept-aside copy of the older page is
  // dropped on a normal end.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.html", "a.txt"}));
  EXPECT_NE(Read("a.html").find("new"), std::string::npos);
}

TEST_F(FilesListJobTest, StopAndCancelEndTheRunAtTheirMoment) {
  struct Case {
    const char* name;
    int format;
    int stop_at_pump;
    int cancel_at_pump;
    std::vector<bool> written;  // per file a, b
  };
  // Pumps: 1 before file a, 2 as its conversion starts, 3 before file b.
  const Case cases[] = {
      {"stop between files", 0, 3, -1, {true, false}},
      {"stop inside the first file", 0, 2, -1, {false, false}},
      {"cancel inside the first file", 0, -1, 2, {false, false}},
      {"cancel between files", 0, -1, 3, {true, false}},
      // Preformatted text watches for Cancel too: the file being converted
      // is not written.
      {"cancel inside a preformatted file", 2, -1, 2, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    FakeJobHost host;
    host.stop_at_pump = c.stop_at_pump;
    host.cancel_at_pump = c.cancel_at_pump;
    // Format 2 is the case labelled preformatted text; the other cases use format 0.
    Settings settings = settings_;
    settings.Format = c.format;
    folder.Write("a.txt", "One.\r\n\r\nTwo.\r\n\r\nThree.\r\n");
    folder.Write("b.txt", "Four.\r\n");
    const std::string dir = folder.path().string() + kPathSeparator;
    const std::vector<FilesListRow> rows = {{"a.txt", dir, 10, ""}, {"b.txt", dir, 10, ""}};

    const JobResult result = RunFilesListJob(host, settings, rows);

    // Stop and Cancel both end the run as Stopped. At pump 2 the first file is left unwritten; at
    // pump 3 it is written and b is not.
    EXPECT_EQ(result.end, JobEnd::Stopped);
    EXPECT_EQ(fs::exists(folder.path() / "a.html"), c.written[0]);
    EXPECT_EQ(fs::exists(folder.path() / "b.html"), c.written[1]);
    EXPECT_TRUE(host.errors.empty());
  }
}

TEST_F(FilesListJobTest, TheTemplateIsReadOnceForTheRun) {
  settings_.Template = true;
  settings_.TemplateFile = folder_.Write("page.tpl", "<top>%TITLE%</top>\n%MAINTEXT%\n").string();
  folder_.Write("a.txt", "one\r\n");
  folder_.Write("b.txt", "two\r\n");
  host_.on_pump = [this](int) {
    // Once the first file is written, the template is edited and then
    // removed; the run goes on with the template it read.
    if (fs::exists(PathOf("a.html"))) {
      folder_.Write("page.tpl", "<edited>%MAINTEXT%");
      fs::remove(PathOf("page.tpl"));
    }
  };

  const JobResult result = Run({Row("a.txt"), Row("b.txt")});

  EXPECT_EQ(result.end, JobEnd::Completed);
  // The title comes from the template read at the start, and the template's LF becomes CR LF in
  // the output.
  EXPECT_TRUE(Read("a.html").starts_with("<top>a</top>\r\n"));
  EXPECT_TRUE(Read("b.html").starts_with("<top>b</top>\r\n"));
  EXPECT_TRUE(host_.errors.empty());
}

TEST_F(FilesListJobTest, TemplateErrorsEndTheRunAndSwitchTheTemplateOff) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no template file
    std::string message;
  };
  ScratchFolder templates;
  // This file is never created in templates, so it is the path reported in the missing case.
  const std::string missing = (templates.path() / "missing.html").string();
  const Case cases[] = {
      {"missing", nullptr, "File with filename \"" + missing + "\" not found!"},
      {"no main text", "<html></html>",
       "File format does not appear to be a valid Vellicor Template!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    FakeJobHost host;
    Settings settings = settings_;
    settings.Template = true;
    settings.TemplateFile = missing;
    // The second case's template has no %MAINTEXT% marker.
    if (c.content) settings.TemplateFile = templates.Write("bad.html", c.content).string();
    folder.Write("a.txt", "one\r\n");
    folder.Write("b.txt", "two\r\n");
    const std::string dir = folder.path().string() + kPathSeparator;

    const JobResult result = RunFilesListJob(
        host, settings, std::vector<FilesListRow>{{"a.txt", dir, 5, ""}, {"b.txt", dir, 5, ""}});

    EXPECT_EQ(result.end, JobEnd::TemplateFailed);
    EXPECT_EQ(host.errors, std::vector<std::string>{c.message});
    // The failure also clears Template and TemplateFile in the settings passed to the job, which
    // is why each case works on its own copy of settings_.
    EXPECT_FALSE(settings.Template);
    EXPECT_TRUE(settings.TemplateFile.empty());
    // Neither file gets a page: the template failure ends the run before any file is written.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.txt", "b.txt"}));
  }
}

TEST_F(FilesListJobTest, TitlesAreMadeAfreshForEveryFile) {
  settings_.TitleName = false;
  settings_.Format = 1;
  // The long first row is 180 characters, and its title is the first 98 of them. short.txt's row
  // is 46 characters and gives an empty title, so the earlier file's title is not carried over.
  const std::string long_text = testing::Repeat("A long first row. ", 10) + "\r\n";
  folder_.Write("long.txt", long_text);
  folder_.Write("short.txt", "Fifty characters or so, too short for a title.\r\n");

  Run({Row("long.txt"), Row("short.txt")});

  EXPECT_NE(Read("long.html").find("<TITLE>" + long_text.substr(0, 98) + "</TITLE>"),
            std::string::npos);
  EXPECT_NE(Read("short.html").find("<TITLE></TITLE>"), std::string::npos);
}

TEST_F(FilesListJobTest, AnEmptyListWritesNothing) {
  const JobResult result = Run({});
  EXPECT_EQ(result.end, JobEnd::Completed);
  // An empty list still sets the caption once, as 1/0, and makes no other call.
  EXPECT_EQ(host_.calls, std::vector<std::string>{"SetBatchCaption 1/0"});
  EXPECT_TRUE(folder_.Names().empty());
}

}  // namespace
TEST_F(FilesListJobTest, KeptAsideCopiesGoOnceTheRunCanNoLongerBeCancelled) {
  // After "Overwrite All" nobody is asked again, so no Cancel All can come:
  // the copy of a.html goes at once, and b.html gets none. An interrupted run
  // then leaves nothing hidden behind.
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) folder_.Write(name, "new\r\n");
  folder_.Write("a.html", "older a");
  folder_.Write("b.html", "older b");
  // Rows run c, a, b, c. c.html is created, a.html is asked about (Overwrite), and b.html is asked
  // about (Overwrite All). The second c row then overwrites without asking.
  host_.target_answers = {Answer::Overwrite, Answer::OverwriteAll};
  // What the folder holds whenever events run after the second answer.
  std::vector<std::vector<std::string>> names_after_all;
  host_.on_pump = [&](int) {
    // An empty answer queue means both questions are answered, so snapshots are taken only after
    // Overwrite All.
    if (host_.target_answers.empty()) names_after_all.push_back(folder_.Names());
  };

  Run({Row("c.txt"), Row("a.txt"), Row("b.txt"), Row("c.txt")});

  ASSERT_FALSE(names_after_all.empty());
  for (const std::vector<std::string>& names : names_after_all) {
    // (The temporary file of the target being written may be there.)
    EXPECT_FALSE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
      // Kept-aside copies are hidden files with a leading dot and a .backup suffix.
      return name.starts_with(".") && name.ends_with(".backup");
    }));
  }
  EXPECT_EQ(folder_.Names(),
            (std::vector<std::string>{"a.html", "a.txt", "b.html", "b.txt", "c.html", "c.txt"}));
  EXPECT_EQ(host_.target_answers.size(), 0u);
  EXPECT_NE(Read("b.html").find("new"), std::string::npos);
}

TEST_F(FilesListJobTest, AFileThatRunsOutOfMemoryFailsAloneAndTheRunGoesOn) {
  folder_.Write("a.txt", testing::Repeat("line\r\n", 50));
  folder_.Write("b.txt", "second\r\n");
  folder_.Write("a.html", "older");
  host_.target_answers = {Answer::Overwrite};
  settings_.Format = 1;  // the line-break stage reports progress after ten lines
  // The engine lets events run while it converts; during the first
  // conversion memory runs out.
  bool thrown = false;
  // The throw comes from inside the host at the first pump after the file bar has a value, which
  // is during a.txt's conversion.
  host_.on_pump = [&](int) {
    if (!thrown && !host_.file_progress.empty()) {
      thrown = true;
      throw std::bad_alloc();
    }
  };

  const JobResult result = Run({Row("a.txt"), Row("b.txt")});

  EXPECT_TRUE(thrown);
  EXPECT_EQ(result.end, JobEnd::Completed);
  ASSERT_EQ(result.failures.size(), 1u);
  // The failure names the source. a.html keeps its older content with no kept-aside copy left, and
  // b.txt still converts.
  EXPECT_EQ(result.failures[0], "not enough memory to convert \"" + PathOf("a.txt") + "\"");
  EXPECT_EQ(Read("a.html"), "older");
  EXPECT_NE(Read("b.html").find("second"), std::string::npos);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.html", "a.txt", "b.html", "b.txt"}));
}

TEST_F(FilesListJobTest, SymbolReplacementsThatOutgrowTheirBoundFailThatFile) {
  // Each entry doubles what the one before it wrote: 25 of them would turn
  // one byte into 32 MiB.
  settings_.Replacements.clear();
  // Code 65+i becomes two copies of the next letter, so "A" turns into "BB", then "CCCC", doubling
  // at each of the 25 entries.
  for (int i = 0; i < 25; ++i) {
    const int code = 65 + i;  // A, B, C, ...
    settings_.Replacements.push_back(std::to_string(code) + "," + std::string(2, char(code + 1)) +
                                     ",1");
  }
  folder_.Write("a.txt", "A\r\n");
  folder_.Write("b.txt", "plain\r\n");

  const JobResult result = Run({Row("a.txt"), Row("b.txt")});

  ASSERT_EQ(result.failures.size(), 1u);
  // The message names the source and the cause, and the next file is still converted, as written
  // shows.
  EXPECT_TRUE(result.failures[0].starts_with("not enough memory to convert \"" + PathOf("a.txt") +
                                             "\": the symbol replacements would make the text"))
      << result.failures[0];
  EXPECT_EQ(result.written, std::vector<std::string>{PathOf("b.html")});
}

TEST_F(FilesListJobTest, AnEmptyTemplateFileNameWithTheTemplateOnEndsTheRun) {
  folder_.Write("a.txt", "text\r\n");
  settings_.Template = true;
  settings_.TemplateFile.clear();

  const JobResult result = Run({Row("a.txt")});

  EXPECT_EQ(result.end, JobEnd::TemplateFailed);
  // An empty TemplateFile with Template on fails as a missing file, quoting the empty name, and
  // nothing is written.
  EXPECT_EQ(host_.errors, std::vector<std::string>{"File with filename \"\" not found!"});
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.txt"});
}

}  // namespace vellicor

/*
 * Tests the handling of targets that already exist and the taking back of a run's outputs.
 * AskTargetExists puts one question to a FakeJobHost and turns the queued answer into its return
 * value (skip this file or not) and into the overwriteAll, skipAll and cancelAll flags on the
 * TargetPolicy. A Rename answer goes on to AskNewTargetName, which rewrites the target path in
 * place. The fake host answers from queues filled before each call and logs every call in `calls`,
 * which the tests read to see what was asked. The WrittenOutputs tests cover the rest of a run:
 * KeepEarlierContent sets an existing target aside before it is replaced, DeleteWrittenOutputs
 * deletes created targets and restores set-aside ones, and DropBackups discards the backups once
 * the run stands.
 */
#include "jobs/target_policy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_job_host.h"
#include "scratch_folder.h"

namespace vellicor {
namespace {

using testing::FakeJobHost;
using testing::ScratchFolder;
using Answer = TargetExistsAnswer;

// One row per answer: the answer queued on the host, the name given when it is Rename (nullopt
// stands for an abandoned name question), the expected return value, the three flags afterwards
// and the target path afterwards.
struct AnswerCase {
  const char* name;
  bool batch;
  Answer answer;
  std::optional<std::string> new_name;  // for Rename
  bool skip;
  bool overwrite_all;
  bool skip_all;
  bool cancel_all;
  const char* target_after;
};

TEST(AskTargetExistsTest, EveryAnswerInBothRunKinds) {
  const std::optional<std::string> none;
  const AnswerCase cases[] = {
      {"batch overwrite", true, Answer::Overwrite, none, false, false, false, false, "/out/a.html"},
      {"batch skip", true, Answer::Skip, none, true, false, false, false, "/out/a.html"},
      {"batch rename", true, Answer::Rename, "b", false, false, false, false, "/out/b.html"},
      {"batch rename abandoned", true, Answer::Rename, none, false, false, false, true,
       "/out/a.html"},
      {"batch overwrite all", true, Answer::OverwriteAll, none, false, true, false, false,
       "/out/a.html"},
      {"batch skip all", true, Answer::SkipAll, none, true, false, true, false, "/out/a.html"},
      {"batch cancel all", true, Answer::Cancel, none, false, false, false, true, "/out/a.html"},
      {"single overwrite", false, Answer::Overwrite, none, false, false, false, false,
       "/out/a.html"},
      {"single rename", false, Answer::Rename, "report2", false, false, false, false,
       "/out/report2.html"},
      {"single rename abandoned", false, Answer::Rename, none, false, false, false, true,
       "/out/a.html"},
      {"single cancel or closed", false, Answer::Cancel, none, false, false, false, true,
       "/out/a.html"},
  };
  // Each case gets a fresh host and policy, so flags set by one answer cannot carry over into the
  // next.
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeJobHost host;
    host.target_answers.push_back(c.answer);
    // Only Rename leads on to the name question, so only then is a name answer queued.
    if (c.answer == Answer::Rename) host.name_answers.push_back(c.new_name);
    TargetPolicy policy;
    policy.batch = c.batch;
    // The target is passed by reference; only a completed rename changes it, for example "b" turns
    // "/out/a.html" into "/out/b.html".
    std::string target = "/out/a.html";

    // True means skip this file. Only Skip and SkipAll return true; an abandoned rename and Cancel
    // return false but set cancelAll, so the run stops instead of skipping.
    EXPECT_EQ(AskTargetExists(host, target, policy), c.skip);
    EXPECT_EQ(policy.overwriteAll, c.overwrite_all);
    EXPECT_EQ(policy.skipAll, c.skip_all);
    EXPECT_EQ(policy.cancelAll, c.cancel_all);
    EXPECT_EQ(target, c.target_after);
    // The first logged call must carry the original target and the run kind, even where a rename
    // has changed the target since.
    EXPECT_EQ(host.calls.front(),
              std::string("AskTargetExists /out/a.html ") + (c.batch ? "batch" : "single"));
  }
}

// Only the file name is offered, without its folder and its last extension, and the answer is put
// back between them. For example "/out/archive.tar.html" offers "archive.tar", and the answer "x"
// gives "/out/x.html". The folder ends at the last given separator, so the dot in "v1.2" is no
// extension and "README" keeps none.
TEST(AskNewTargetNameTest, KeepsFolderAndExtensionAroundTheGivenName) {
  struct Case {
    const char* name;
    const char* target;
    char separator;
    const char* offered;
    const char* answer;
    const char* result;
  };
  const Case cases[] = {
      {"posix", "/out/report.html", '/', "report", "summary", "/out/summary.html"},
      {"windows", "C:\\Out\\report.html", '\\', "report", "summary", "C:\\Out\\summary.html"},
      {"drive without folder", "C:report.html", '\\', "report", "new", "C:new.html"},
      {"only the last dot", "/out/archive.tar.html", '/', "archive.tar", "x", "/out/x.html"},
      {"dot in a folder name", "/out/v1.2/README", '/', "README", "notes", "/out/v1.2/notes"},
      {"empty name accepted", "/out/report.html", '/', "report", "", "/out/.html"},
      {"blanks and letters kept", "/out/a.html", '/', "a", "Übersicht März",
       "/out/Übersicht März.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeJobHost host;
    host.name_answers.push_back(std::string(c.answer));
    std::string target = c.target;
    // True means a name was given; even an empty name is taken and gives "/out/.html".
    EXPECT_TRUE(AskNewTargetName(host, target, c.separator));
    EXPECT_EQ(target, c.result);
    EXPECT_EQ(host.calls.front(), std::string("AskNewTargetName ") + c.target + " " + c.offered);
  }
}

// A nullopt answer stands for a closed name question: the call returns false and the target path
// stays as it was.
TEST(AskNewTargetNameTest, CancelLeavesTheTargetAlone) {
  FakeJobHost host;
  host.name_answers.push_back(std::nullopt);
  std::string target = "/out/report.html";
  EXPECT_FALSE(AskNewTargetName(host, target));
  EXPECT_EQ(target, "/out/report.html");
}

// Each test gets its own ScratchFolder; PathOf joins a file name onto it.
class WrittenOutputsTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (folder_.path() / name).string(); }

  ScratchFolder folder_;
};

TEST_F(WrittenOutputsTest, TakingBackDeletesCreatedAndRestoresOverwrittenTargets) {
  folder_.Write("old.html", "earlier content");
  folder_.Write("new.html", "written by the run");
  // The returned string is the path of the backup; it is needed later to restore or drop it.
  Expected<std::string> backup = KeepEarlierContent(PathOf("old.html"));
  ASSERT_TRUE(backup) << backup.error().message;
  // The run writes as every target is written: a new file renamed over it.
  std::filesystem::rename(folder_.Write("fresh", "overwritten by the run"), PathOf("old.html"));

  // Each pair is a target and its backup. An empty backup marks a target the run created, which is
  // deleted. The missing "vanished.html" does not count as a failure.
  const std::vector<std::string> failures = DeleteWrittenOutputs(
      {{PathOf("old.html"), *backup}, {PathOf("new.html"), ""}, {PathOf("vanished.html"), ""}});

  EXPECT_TRUE(failures.empty());
  // Only the restored target is left, so restoring also removed the backup file.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"old.html"});
  EXPECT_EQ(ScratchFolder::Read(PathOf("old.html")), "earlier content");
}

TEST_F(WrittenOutputsTest, TheBackupSurvivesAnAtomicReplaceOfTheTarget) {
  // The jobs write by renaming a new file over the target; the backup must
  // still hold the earlier bytes afterwards, whether it is a link or a copy.
  folder_.Write("a.html", "before");
  Expected<std::string> backup = KeepEarlierContent(PathOf("a.html"));
  ASSERT_TRUE(backup);
  const std::filesystem::path fresh = folder_.Write("fresh", "after");
  std::filesystem::rename(fresh, PathOf("a.html"));

  // The backup must not follow the target when the target is renamed over; it still reads
  // "before".
  EXPECT_EQ(ScratchFolder::Read(*backup), "before");
  // Dropping removes only the backup and leaves the new content of the target alone.
  DropBackups({{PathOf("a.html"), *backup}});
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.html"});
  EXPECT_EQ(ScratchFolder::Read(PathOf("a.html")), "after");
}

TEST_F(WrittenOutputsTest, AWriteProtectedTargetsBackupCanBeDroppedAndTheTargetStaysProtected) {
  // A second link would share the target's protection, and Windows does not
  // delete a read-only file: the batch's refused write left it behind.
  namespace fs = std::filesystem;
  const fs::path target = folder_.Write("locked.html", "locked");
  // Only owner_read is left, so the target cannot be written.
  fs::permissions(target, fs::perms::owner_read);
  Expected<std::string> backup = KeepEarlierContent(PathOf("locked.html"));
  ASSERT_TRUE(backup) << backup.error().message;
  EXPECT_EQ(ScratchFolder::Read(*backup), "locked");

  DropBackups({{PathOf("locked.html"), *backup}});

  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"locked.html"});
  // Dropping the backup must not give the target back its write permission.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none);
  // Write permission is given back so that the scratch folder can be cleared afterwards.
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
}

// The backup path names a file that was never made, so restoring fails. The failure text must name
// both the target and the backup, and the target keeps what the run wrote.
TEST_F(WrittenOutputsTest, ABackupThatCannotBePutBackIsNamed) {
  folder_.Write("a.html", "new");
  const std::vector<std::string> failures =
      DeleteWrittenOutputs({{PathOf("a.html"), PathOf(".a.html-1.backup")}});
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(PathOf("a.html")), std::string::npos);
  EXPECT_NE(failures[0].find(".a.html-1.backup"), std::string::npos);
  EXPECT_EQ(ScratchFolder::Read(PathOf("a.html")), "new");
}

TEST_F(WrittenOutputsTest, KeepingAsideAMissingFileFails) {
  // Setting aside a missing file fails and leaves no backup behind.
  EXPECT_FALSE(KeepEarlierContent(PathOf("missing.html")));
  EXPECT_TRUE(folder_.Names().empty());
}

}  // namespace
}  // namespace vellicor

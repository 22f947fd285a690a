// Watching sources: the file watcher driven by real file operations, the
// settling of bursts of changes, the --watch loop with an injected stop, and
// the converter's --watch from the command line to Ctrl+C.
#include "cli/watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <thread>

#include "cli/cli.h"
#include "jobs/change_settling.h"
#include "platform/native/file_watcher.h"
#include "posix_only.h"
#include "scratch_folder.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ScratchFolder;

// The longest any test waits for something that should come at once: long
// enough for a loaded machine, never waited out when things work.
constexpr auto kPatience = 10s;

// Calls `done` until it is true or kPatience has passed; true when it was.
bool WaitUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

std::unique_ptr<FileWatcher> NewWatcher() {
  Expected<std::unique_ptr<FileWatcher>> watcher = FileWatcher::Create();
  EXPECT_TRUE(watcher.has_value()) << (watcher ? "" : watcher.error().message);
  return watcher ? std::move(*watcher) : nullptr;
}

// Waits until the watcher reports file `number`; false when it never does.
bool Reports(FileWatcher& watcher, std::size_t number) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    for (const std::size_t changed : watcher.Wait(50ms)) {
      if (changed == number) return true;
    }
  }
  return false;
}

// Every way an editor or a user changes a file by its name is reported; a
// change to another file of the same folder is not.
TEST(FileWatcherTest, FollowsAFileByItsNameThroughEveryKindOfSave) {
  ScratchFolder folder;
  const fs::path notes = folder.Write("notes.txt", "one\n");
  fs::create_directory(folder.path() / "away");
  std::unique_ptr<FileWatcher> watcher = NewWatcher();
  ASSERT_TRUE(watcher);
  ASSERT_EQ(watcher->Add(folder.path() / "other.txt").value(), 0u);
  ASSERT_EQ(watcher->Add(notes).value(), 1u);

  const std::pair<const char*, std::function<void()>> operations[] = {
      {"written in place", [&] { folder.Write("notes.txt", "two, longer\n"); }},
      {"a new file renamed over it",
       [&] {
         folder.Write("notes.txt.tmp", "three\n");
         fs::rename(folder.path() / "notes.txt.tmp", notes);
       }},
      {"deleted", [&] { fs::remove(notes); }},
      {"made again", [&] { folder.Write("notes.txt", "four\n"); }},
      {"renamed away", [&] { fs::rename(notes, folder.path() / "away" / "notes.txt"); }},
      {"renamed back", [&] { fs::rename(folder.path() / "away" / "notes.txt", notes); }},
      {"replaced by a folder",
       [&] {
         fs::remove(notes);
         fs::create_directory(notes);
       }},
  };
  for (const auto& [what, operation] : operations) {
    SCOPED_TRACE(what);
    operation();
    EXPECT_TRUE(Reports(*watcher, 1));
    // Settled: the operation is reported, and nothing else is waiting.
    while (!watcher->Wait(100ms).empty()) {
    }
  }

  fs::remove(notes);
  folder.Write("unrelated.txt", "x\n");
  folder.Write("notes.txt.bak", "x\n");
  const std::vector<std::size_t> changed = watcher->Wait(300ms);
  EXPECT_EQ(changed, std::vector<std::size_t>{1}) << "only the removal of notes.txt";
}

// Files in two folders are told apart; a folder that cannot be watched is
// refused with its name.
TEST(FileWatcherTest, TellsFilesOfSeveralFoldersApartAndRefusesAMissingFolder) {
  ScratchFolder folder;
  const fs::path first = folder.Write("a/text.txt", "a\n");
  const fs::path second = folder.Write("b/text.txt", "b\n");
  std::unique_ptr<FileWatcher> watcher = NewWatcher();
  ASSERT_TRUE(watcher);
  ASSERT_EQ(watcher->Add(first).value(), 0u);
  ASSERT_EQ(watcher->Add(second).value(), 1u);
  folder.Write("b/text.txt", "bb\n");
  EXPECT_TRUE(Reports(*watcher, 1));

  const Expected<std::size_t> missing = watcher->Add(folder.path() / "none" / "text.txt");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().path.find("none"), std::string::npos) << missing.error().path;
}

// A burst of changes is one conversion, once it has been quiet for the settle
// time; a change while a file waits starts its wait again.
TEST(ChangeSettlingTest, AFileIsDueOnceItsChangesHaveSettled) {
  using Clock = ChangeSettling::Clock;
  const Clock::time_point t0{};
  ChangeSettling settling(200ms);
  EXPECT_EQ(settling.UntilNextDue(t0), std::nullopt);

  settling.Changed(3, t0);
  settling.Changed(1, t0 + 50ms);
  settling.Changed(3, t0 + 150ms);  // still being written
  EXPECT_EQ(settling.UntilNextDue(t0 + 150ms), 100ms);
  EXPECT_TRUE(settling.TakeDue(t0 + 249ms).empty());
  EXPECT_EQ(settling.TakeDue(t0 + 250ms), std::vector<std::size_t>{1});
  EXPECT_EQ(settling.UntilNextDue(t0 + 250ms), 100ms);
  EXPECT_EQ(settling.TakeDue(t0 + 400ms), std::vector<std::size_t>{3});
  EXPECT_FALSE(settling.Waiting());

  // Changed again after it was taken (during its conversion): due again.
  settling.Changed(3, t0 + 410ms);
  EXPECT_EQ(settling.TakeDue(t0 + 700ms), std::vector<std::size_t>{3});
}

// Standard output or error of a watch running on another thread, read while
// it runs.
class SharedText : public std::streambuf {
 public:
  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }
  std::size_t Count(std::string_view piece) {
    const std::string text = Text();
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
      ++count;
    }
    return count;
  }

 protected:
  int_type overflow(int_type c) override {
    std::lock_guard lock(mutex_);
    if (c != traits_type::eof()) text_.push_back(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize size) override {
    std::lock_guard lock(mutex_);
    text_.append(bytes, static_cast<std::size_t>(size));
    return size;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

// A watch loop on a thread of its own, stopped and joined when the test ends.
class WatchLoopTest : public ::testing::Test {
 protected:
  ~WatchLoopTest() override { Stop(); }

  void Start(std::vector<cli::WatchedFile> files, cli::ConvertWatchedFile convert) {
    files_ = std::move(files);
    convert_ = std::move(convert);
    watcher_ = NewWatcher();
    ASSERT_TRUE(watcher_);
    loop_ = std::thread([this] {
      status_ = cli::RunWatchLoop(files_, *watcher_, convert_, {out_, err_, &stop_, 150ms});
    });
  }
  int Stop() {
    stop_ = SIGINT;
    if (loop_.joinable()) loop_.join();
    return status_;
  }

  ScratchFolder folder_;
  SharedText out_text_;
  SharedText err_text_;
  std::ostream out_{&out_text_};
  std::ostream err_{&err_text_};
  std::atomic<int> stop_{0};
  std::vector<cli::WatchedFile> files_;
  cli::ConvertWatchedFile convert_;
  std::unique_ptr<FileWatcher> watcher_;
  std::thread loop_;
  int status_ = -1;
};

// A source saved while its conversion runs is converted again afterwards; a
// burst of writes is converted once; a failed conversion is one line on
// standard error and the watch goes on.
TEST_F(WatchLoopTest, ConvertsAgainAfterASaveDuringTheConversionAndOnceForABurst) {
  const fs::path source = folder_.Write("notes.txt", "one\n");
  std::atomic<int> conversions{0};
  std::atomic<bool> fail_next{false};
  Start({{ScratchFolder::Utf8Of(source), "notes.html"}},
        [&](const cli::WatchedFile&) -> std::optional<std::string> {
          // The first conversion is interrupted by a save.
          if (conversions++ == 0) folder_.Write("notes.txt", "saved meanwhile\n");
          if (fail_next.exchange(false)) return "Cannot read notes.txt: it went away";
          return std::nullopt;
        });
  ASSERT_TRUE(WaitUntil([&] { return conversions == 2; }));
  EXPECT_TRUE(WaitUntil([&] { return out_text_.Count(" -> notes.html") == 2; }));

  // Ten writes in a row: one conversion once they have settled.
  for (int i = 0; i < 10; ++i) folder_.Write("notes.txt", "burst " + std::to_string(i) + "\n");
  ASSERT_TRUE(WaitUntil([&] { return conversions == 3; }));
  fail_next = true;
  folder_.Write("notes.txt", "fails\n");
  ASSERT_TRUE(WaitUntil([&] { return err_text_.Count("it went away") == 1; }));
  folder_.Write("notes.txt", "converts again\n");
  ASSERT_TRUE(WaitUntil([&] { return conversions == 5; }));

  EXPECT_EQ(Stop(), 0);
  EXPECT_EQ(conversions, 5);
  EXPECT_EQ(out_text_.Count(" -> notes.html"), 4u) << out_text_.Text();
  EXPECT_EQ(err_text_.Text().find("Cannot read"), 9u) << "after the time of day";
}

// The converter's --watch: converts, converts again after each kind of save,
// names a deleted source and a folder in its place, and ends at Ctrl+C with
// 0 and nothing left behind but the target.
class CliWatchTest : public ::testing::Test {
 protected:
  CliWatchTest() {
    fs::create_directory(program_);
    environment_.data_directory = program_;
    environment_.settings_directory = program_;
    environment_.interrupt = &stop_;
  }
  ~CliWatchTest() override { Stop(); }

  void Start(std::vector<std::string> args) {
    args_ = std::move(args);
    run_ = std::thread([this] { status_ = cli::Run(args_, in_, out_, err_, environment_); });
  }
  int Stop() {
    stop_ = SIGINT;
    if (run_.joinable()) run_.join();
    return status_;
  }
  std::string PathOf(const std::string& name) const {
    return ScratchFolder::Utf8Of((folder_.path() / name).make_preferred());
  }
  bool Converted(std::size_t times) {
    return WaitUntil([&] { return out_text_.Count(" -> ") == times; });
  }
  std::string Target() const { return ScratchFolder::Read(folder_.path() / "notes.html"); }

  ScratchFolder folder_;
  fs::path program_ = folder_.path() / "program";
  cli::Environment environment_;
  std::atomic<int> stop_{0};
  std::istringstream in_;
  SharedText out_text_;
  SharedText err_text_;
  std::ostream out_{&out_text_};
  std::ostream err_{&err_text_};
  std::vector<std::string> args_;
  std::thread run_;
  int status_ = -1;
};

TEST_F(CliWatchTest, ConvertsAfterEachSaveUntilStopped) {
  folder_.Write("notes.txt", "First text\n");
  Start({"--watch", PathOf("notes.txt"), PathOf("later.txt")});
  ASSERT_TRUE(Converted(1)) << err_text_.Text();
  EXPECT_NE(Target().find("<P>First text</P>"), std::string::npos);
  EXPECT_TRUE(WaitUntil([&] { return out_text_.Count("later.txt: no such file") == 1; }));

  folder_.Write("notes.txt", "Saved in place\n");
  ASSERT_TRUE(Converted(2));
  EXPECT_NE(Target().find("Saved in place"), std::string::npos);

  folder_.Write("notes.new", "Saved by renaming\n");
  fs::rename(folder_.path() / "notes.new", folder_.path() / "notes.txt");
  ASSERT_TRUE(Converted(3));
  EXPECT_NE(Target().find("Saved by renaming"), std::string::npos);

  fs::remove(folder_.path() / "notes.txt");
  ASSERT_TRUE(WaitUntil([&] { return out_text_.Count("notes.txt: no such file") == 1; }));
  fs::create_directory(folder_.path() / "notes.txt");
  ASSERT_TRUE(WaitUntil([&] { return out_text_.Count("notes.txt: a folder") == 1; }));
  fs::remove(folder_.path() / "notes.txt");
  folder_.Write("notes.txt", "Back again\n");
  ASSERT_TRUE(Converted(4));
  EXPECT_NE(Target().find("Back again"), std::string::npos);
  folder_.Write("later.txt", "Here now\n");
  ASSERT_TRUE(Converted(5));

  EXPECT_EQ(Stop(), 0);
  EXPECT_EQ(err_text_.Text(), "");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"later.html", "later.txt", "notes.html",
                                                       "notes.txt", "program"}));
}

// A target that was there before the watch follows --overwrite and
// --skip-existing; one the watch wrote itself is replaced on the next save.
TEST_F(CliWatchTest, ReplacesItsOwnTargetButAnotherOnlyWithOverwrite) {
  folder_.Write("notes.txt", "Text\n");
  folder_.Write("old.html", "Kept\n");
  Start({"--watch", PathOf("notes.txt"), "-o", PathOf("old.html")});
  ASSERT_TRUE(WaitUntil([&] { return err_text_.Count("--overwrite or --skip-existing") == 1; }));
  EXPECT_EQ(ScratchFolder::Read(folder_.path() / "old.html"), "Kept\n");
  EXPECT_EQ(Stop(), 0);

  stop_ = 0;
  Start({"--watch", "--overwrite", PathOf("notes.txt"), "-o", PathOf("old.html")});
  ASSERT_TRUE(Converted(1));
  folder_.Write("notes.txt", "Saved\n");
  ASSERT_TRUE(Converted(2));
  EXPECT_NE(ScratchFolder::Read(folder_.path() / "old.html").find("Saved"), std::string::npos);
  EXPECT_EQ(Stop(), 0);
}

TEST(CliWatchOptionsTest, StandardInputAndOutputCannotBeWatched) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--watch", "--text-block"}, "--text-block"},
      {{"--watch", "--table"}, "--table"},
      {{"--watch", "-"}, "standard input"},
      {{"--watch", "a.txt", "-o", "-"}, "standard output"},
      {{"--watch"}, "needs a FILE"},
  };
  for (const auto& [args, named] : cases) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::Run(args, in, out, err, {}), 2) << named;
    EXPECT_NE(err.str().find(named), std::string::npos) << err.str();
  }
}

// The program itself, ended by SIGINT and by SIGTERM: exit status 0, the
// target written, no temporary file left.
TEST(CliWatchBinaryTest, CtrlCEndsTheWatchWithSuccess) {
#ifdef _WIN32
  VELLICOR_SKIP_ON_WINDOWS("needs a POSIX shell to send the signal");
#else
  for (const char* signal_name : {"INT", "TERM"}) {
    SCOPED_TRACE(signal_name);
    ScratchFolder folder;
    folder.Write("settings.ini", "Template=0\r\n");
    folder.Write("notes.txt", "Text\n");
    // The shell waits for the first conversion's line before it signals.
    const std::string command =
        "cd '" + folder.path().string() +
        "' && ('" VELLICOR_CONVERT_EXE
        "' --settings settings.ini --watch notes.txt >out 2>err & pid=$!; "
        "i=0; until grep -q ' -> ' out || [ $i -ge 1000 ]; do sleep 0.01; i=$((i+1)); done; "
        "kill -" +
        std::string(signal_name) + " $pid; wait $pid)";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ScratchFolder::Read(folder.path() / "err");
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"err", "notes.html", "notes.txt", "out", "settings.ini"}));
  }
#endif
}

}  // namespace
}  // namespace vellicor

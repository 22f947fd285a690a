// Stop and Cancel requested from another thread while a conversion runs, as
// the window does while its worker converts: the run must end within 100 ms
// at any moment, on any shape of text, and leave what a stopped run leaves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/convert.h"
#include "engine/table.h"
#include "engine_test_support.h"
#include "fake_job_host.h"
#include "jobs/files_list_job.h"
#include "jobs/single_file_job.h"
#include "repeat_text.h"
#include "scratch_folder.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double kPromptMs = 100;
// A text of about this size takes long enough to stop at several moments and
// keeps the test quick under the sanitizers.
constexpr std::size_t kTextSize = 1 << 20;

std::string Fill(std::string_view piece, std::size_t size = kTextSize) {
  return Repeat(piece, static_cast<int>(size / piece.size()));
}

// Short numbered paragraphs, bullet lists and rules, as a notes file has them.
std::string StructuredText() {
  std::string text;
  for (int i = 0; text.size() < kTextSize; ++i) {
    text += "Short paragraph " + std::to_string(i) + " about www.example.com.\r\n\r\n";
    text += "* first item\r\n* second item\r\n* third item\r\n\r\n";
    text += "1. one\r\n2. two\r\n\r\n-----\r\n\r\n";
  }
  return text;
}

std::string OneHugeLine() {
  return Fill("word <and> \"quoted\" \xC2\xA9 text\t");
}

// Every cell goes through three stages of its own: a table of a quarter of
// the text's size takes about as long.
std::string TableRows() {
  return Fill("cell a;cell <b>;http://example.com/c;----- d\r\n", kTextSize / 4);
}

// Runs `convert` on a thread of its own and, `after` into the run, raises
// the flag that `request` picks; how long the run went on after that.
struct StopTiming {
  bool finished_first = false;  // the run was over before the request
  double latency_ms = 0;
};

StopTiming StopAt(Milliseconds after, const std::function<void()>& request,
                  const std::function<void()>& convert) {
  std::atomic<bool> done{false};
  Clock::time_point ended;
  std::thread worker([&] {
    convert();
    ended = Clock::now();
    done = true;
  });
  std::this_thread::sleep_for(after);
  const Clock::time_point requested = Clock::now();
  const bool finished_first = done;
  request();
  worker.join();
  return {finished_first, Milliseconds(ended - requested).count()};
}

// The time of a run that nobody stops: the second of two, as the first also
// pays for fresh memory that the later runs reuse.
double FullRunMs(const std::function<void()>& convert) {
  double ms = 0;
  for (int run = 0; run < 2; ++run) {
    const Clock::time_point start = Clock::now();
    convert();
    ms = Milliseconds(Clock::now() - start).count();
  }
  return ms;
}

// Stops at a few moments spread over the run; a moment at which the run
// ended late is tried again (a busy machine may not have run the worker),
// so a real delay shows as three late ends in a row. A request that comes
// after the run's last look at the flag (while it assembles the page) lets
// the run finish whole, which is right, and is tried again too: `stopped`
// tells whether the run ended because of the request.
void ExpectPromptAtEveryMoment(const std::string& name, double full_ms,
                               const std::function<void()>& request,
                               const std::function<void()>& convert,
                               const std::function<bool()>& stopped,
                               const std::function<void()>& check_stopped,
                               const std::function<void()>& reset) {
  for (double fraction : {0.05, 0.35, 0.7}) {
    SCOPED_TRACE(name + " at " + std::to_string(fraction));
    StopTiming timing;
    bool ended_by_request = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
      timing = StopAt(Milliseconds(full_ms * fraction), request, convert);
      ended_by_request = stopped();
      if (timing.finished_first) break;
      if (ended_by_request && timing.latency_ms < kPromptMs) break;
      reset();
    }
    if (timing.finished_first) {
      reset();
      continue;
    }
    std::printf("%-34s stop at %3.0f%% of %6.0f ms: ended %5.1f ms later%s\n", name.c_str(),
                fraction * 100, full_ms, timing.latency_ms,
                ended_by_request ? "" : " (after its last look at the flag)");
    EXPECT_LT(timing.latency_ms, kPromptMs);
    if (ended_by_request) check_stopped();
    reset();
  }
}

struct TextShape {
  const char* name;
  std::string (*text)();
  int format;  // 0 paragraphs, 1 line breaks, 2 preformatted
  ConversionMode mode;
  bool cancel;  // the progress window's Cancel instead of Stop Conversion
};

}  // namespace

TEST(PromptStop, ConvertTextEndsWithin100MsOnEveryShape) {
  const TextShape shapes[] = {
      {"structured, paragraphs", StructuredText, 0, ConversionMode::SingleFile, false},
      {"structured, line breaks", StructuredText, 1, ConversionMode::SingleFile, false},
      {"structured, preformatted, cancel", StructuredText, 2, ConversionMode::FilesList, true},
      {"short paragraphs, cancel", [] { return Fill("Short one.\r\n\r\n"); }, 0,
       ConversionMode::FilesList, true},
      {"bullet list", [] { return Fill("* item of a long list\r\n"); }, 0,
       ConversionMode::SingleFile, false},
      {"rules", [] { return Fill("-----\r\ntext\r\n"); }, 0, ConversionMode::SingleFile, false},
      {"one huge line", OneHugeLine, 0, ConversionMode::SingleFile, false},
      {"text block", StructuredText, 0, ConversionMode::TextBlock, false},
  };
  for (const TextShape& shape : shapes) {
    const std::string text = shape.text();
    EngineFixture f;
    f.settings.Format = shape.format;
    f.settings.Autotabs = true;
    f.run.ConversionMode = shape.mode;
    std::string result;
    auto convert = [&] { result = ConvertText("t", text, f.ctx); };
    const double full_ms = FullRunMs(convert);
    ASSERT_FALSE(result.empty());
    auto request = [&] {
      if (shape.cancel) {
        f.run.ProgressCancelled = true;
      } else {
        f.run.StopRequested = true;
      }
    };
    auto check_stopped = [&] {
      EXPECT_EQ(result, "");
      EXPECT_TRUE(f.run.StopRequested);
    };
    auto reset = [&] {
      f.run.StopRequested = false;
      f.run.ProgressCancelled = false;
    };
    ExpectPromptAtEveryMoment(
        shape.name, full_ms, request, convert, [&] { return result.empty(); }, check_stopped,
        reset);
  }
}

TEST(PromptStop, ConvertTableEndsWithin100Ms) {
  std::vector<std::string> rows;
  const std::string text = TableRows();
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    rows.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EngineFixture f;
  f.run.ConversionMode = ConversionMode::TableToHtml;
  f.run.SeparatorCombo = 1;
  std::string result;
  auto convert = [&] { result = ConvertTable(rows, f.ctx); };
  const double full_ms = FullRunMs(convert);
  ASSERT_NE(result.find("<TABLE"), std::string::npos);
  ExpectPromptAtEveryMoment(
      "huge table", full_ms, [&] { f.run.StopRequested = true; }, convert,
      [&] { return result.empty(); }, [] {}, [&] { f.run.StopRequested = false; });
}

// The file jobs: a stopped Single File run writes nothing; a batch cancelled
// during its second file keeps the first and writes neither the second nor
// the third.
class PromptStopJobs : public ::testing::Test {
 protected:
  ScratchFolder folder_;
};

TEST_F(PromptStopJobs, SingleFileStoppedWritesNothing) {
  const std::filesystem::path source = folder_.Write("notes.txt", StructuredText());
  const std::filesystem::path target = folder_.path() / "notes.html";
  Settings settings = DefaultTestSettings();
  settings.Browse = true;
  const double full_ms = FullRunMs([&] {
    std::filesystem::remove(target);
    FakeJobHost host;
    RunSingleFileJob(host, settings, source.string(), target.string());
  });
  ASSERT_TRUE(std::filesystem::exists(target));
  std::filesystem::remove(target);

  for (double fraction : {0.2, 0.5, 0.8}) {
    SCOPED_TRACE(fraction);
    FakeJobHost host;
    std::atomic<bool> converting{false};
    host.on_pump = [&](int) { converting = true; };
    SingleFileResult result;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      result = RunSingleFileJob(host, settings, source.string(), target.string());
      done = true;
    });
    while (!converting) std::this_thread::yield();
    std::this_thread::sleep_for(Milliseconds(full_ms * fraction * 0.5));
    const Clock::time_point requested = Clock::now();
    const bool finished_first = done;  // a machine that got much faster since the full run
    host.run.StopRequested = true;
    worker.join();
    if (finished_first) {
      std::filesystem::remove(target);
      continue;
    }
    const double latency = Milliseconds(Clock::now() - requested).count();
    std::printf("single file stop at %3.0f%%: ended %5.1f ms later\n", fraction * 100, latency);
    EXPECT_LT(latency, kPromptMs * 2);  // a join and a thread's end on top of the engine's stop
    EXPECT_EQ(result.end, JobEnd::Stopped);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(PromptStopJobs, BatchCancelledInItsSecondFileKeepsTheFirst) {
  const std::string text = StructuredText();
  std::vector<FilesListRow> rows;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    folder_.Write(name, text);
    rows.push_back({name, folder_.path().string() + "/", text.size(), "Text"});
  }
  Settings settings = DefaultTestSettings();
  FakeJobHost host;
  std::atomic<bool> second_file{false};
  host.on_pump = [&](int) {
    // On the worker: the last source label names the file being converted.
    for (auto call = host.calls.rbegin(); call != host.calls.rend(); ++call) {
      if (!call->starts_with("SetSourceLabel")) continue;
      if (call->ends_with("b.txt")) second_file = true;
      break;
    }
  };
  JobResult result;
  std::thread worker([&] { result = RunFilesListJob(host, settings, rows); });
  while (!second_file) std::this_thread::yield();
  std::this_thread::sleep_for(Milliseconds(20));
  const Clock::time_point requested = Clock::now();
  host.run.ProgressCancelled = true;
  worker.join();
  const double latency = Milliseconds(Clock::now() - requested).count();
  std::printf("batch cancel in file 2: ended %5.1f ms later\n", latency);
  EXPECT_LT(latency, kPromptMs * 2);
  EXPECT_EQ(result.end, JobEnd::Stopped);
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "a.html"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "b.html"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "c.html"));
}

// The streamed conversion puts each chunk through the list and layout stages
// on a worker thread while the calling thread converts the next lines: the
// HTML must be the whole-text conversion's, in order, and a stop raised from
// a third thread must end it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/convert.h"
#include "engine/stream_convert.h"
#include "engine_test_support.h"
#include "repeat_text.h"

using namespace vellicor;
using namespace vellicor::testing;

namespace {

std::string StreamInPieces(std::string_view text, const EngineContext& ctx, bool& ok) {
  std::string html;
  StreamConverter converter(
      "T", ctx,
      [&](std::string_view piece) {
        html += piece;
        return true;
      },
      text.size(), 2048);
  ok = true;
  for (std::size_t at = 0; at < text.size() && ok; at += 1000) {
    ok = converter.Add(text.substr(at, 1000));
  }
  ok = ok && converter.Finish();
  return html;
}

TEST(StreamWorker, ChunksConvertedBesideTheReaderComeOutInOrder) {
  const std::string text = Repeat(
      "Words http://example.com/x\r\nmore words\r\n\r\n* a\r\n* b\r\n-----\r\n\tTab\r\n", 400);
  for (int format = 0; format < 3; ++format) {
    for (int detect = 0; detect < 3; ++detect) {
      EngineFixture f;
      f.settings.Format = format;
      f.settings.Detect = detect;
      bool ok = false;
      const std::string streamed = StreamInPieces(text, f.ctx, ok);
      EXPECT_TRUE(ok);
      EXPECT_EQ(streamed, ConvertText("T", text, f.ctx)) << format << " " << detect;
    }
  }
}

TEST(StreamWorker, AStopFromAnotherThreadEndsTheRun) {
  const std::string text = Repeat("A line of words\r\nand another\r\n", 20000);
  EngineFixture f;
  std::atomic<bool> started{false};
  std::thread stopper([&] {
    while (!started.load()) std::this_thread::yield();
    f.run.StopRequested = true;
  });
  std::string html;
  StreamConverter converter(
      "T", f.ctx,
      [&](std::string_view piece) {
        html += piece;
        started = true;
        return true;
      },
      text.size(), 2048);
  bool ok = true;
  for (std::size_t at = 0; at < text.size() && ok; at += 1000) {
    ok = converter.Add(text.substr(at, 1000));
  }
  ok = ok && converter.Finish();
  stopper.join();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(f.run.StopRequested);
}

}  // namespace

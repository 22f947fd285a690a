/*
 * Checks that ReadDataFile turns a missing path, a directory, a FIFO and a file over
 * kMaxDataFileBytes into a failure that carries its kind and the path as given. It also checks
 * that a small file's bytes come back unchanged.
 */
#include "i18n/data_file.h"

#include <gtest/gtest.h>

#include <string>

#include "posix_only.h"
#include "scratch_folder.h"

namespace vellicor {
namespace {

using testing::kHasFifos;
using testing::MakeFifo;
using testing::ScratchFolder;

TEST(ReadDataFile, RefusesWhatIsNoReadableLanguageOrTipsFile) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "folder.lng");
  // A pipe would block a reader that opened it until someone writes to it.
  if (kHasFifos) {
    ASSERT_TRUE(MakeFifo(folder.path() / "pipe.lng"));
  }
  // One byte past kMaxDataFileBytes, so the size limit alone is what makes this read fail as
  // Unreadable.
  folder.Write("huge.lng", std::string(kMaxDataFileBytes + 1, 'x'));
  const struct {
    const char* name;
    Failure::Kind kind;
  } cases[] = {
      {"missing.lng", Failure::Kind::NotFound},
      {"folder.lng", Failure::Kind::Unreadable},
      {"pipe.lng", Failure::Kind::Unreadable},
      {"huge.lng", Failure::Kind::Unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without FIFO support the pipe was never created, so reading it would give NotFound rather
    // than the Unreadable this row expects.
    if (!kHasFifos && c.name == std::string("pipe.lng")) continue;
    const auto bytes = ReadDataFile(folder.path() / c.name);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().kind, c.kind);
    EXPECT_EQ(bytes.error().path, (folder.path() / c.name).string());
  }
  // The NUL in the middle checks that content comes back byte for byte and is not cut at the first
  // zero byte.
  const auto file = ReadDataFile(folder.Write("small.lng", std::string("a\0b", 3)));
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, std::string("a\0b", 3)) << "the bytes as they are";
}

}  // namespace
}  // namespace vellicor

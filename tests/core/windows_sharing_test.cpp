// Windows only: a target that another program holds open. Windows refuses
// to replace a file that is open without delete sharing (an editor, a
// virus scanner, a browser showing it), which POSIX systems never do.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "scratch_folder.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

using testing::ScratchFolder;

// Holds `path` open as a program that reads it would, without letting
// anyone delete or replace it, until the object goes.
class OpenElsewhere {
 public:
  explicit OpenElsewhere(const std::filesystem::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OpenElsewhere() { Close(); }
  OpenElsewhere(const OpenElsewhere&) = delete;
  OpenElsewhere& operator=(const OpenElsewhere&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Close() {
    if (IsOpen()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

TEST(WindowsSharingTest, ATargetHeldOpenFailsClearlyAndKeepsItsContent) {
  ScratchFolder folder;
  const std::filesystem::path target = folder.Write("page.html", "old");
  OpenElsewhere holder(target);
  ASSERT_TRUE(holder.IsOpen());

  const auto written = WriteFileAtomically(target, "new");

  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, Failure::Kind::Unwritable);
  EXPECT_FALSE(written.error().message.empty());
  std::cout << written.error().message << '\n';
  holder.Close();
  EXPECT_EQ(ScratchFolder::Read(target), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"page.html"});
}

TEST(WindowsSharingTest, ATargetLetGoOfSoonIsReplaced) {
  ScratchFolder folder;
  const std::filesystem::path target = folder.Write("page.html", "old");
  OpenElsewhere holder(target);
  ASSERT_TRUE(holder.IsOpen());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    holder.Close();
  });

  const auto written = WriteFileAtomically(target, "new");
  release.join();

  ASSERT_TRUE(written) << written.error().message;
  EXPECT_EQ(ScratchFolder::Read(target), "new");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"page.html"});
}

}  // namespace
}  // namespace vellicor

#endif  // _WIN32

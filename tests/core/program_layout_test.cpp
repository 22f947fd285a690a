// Where the programs look for their data files and settings file: beside the
// executable (build tree, portable folder) or, installed, under the prefix's
// share/vellicor with the settings in the user's configuration folder.
#include "platform/native/program_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "posix_only.h"
#include "scratch_folder.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// files ending in '/' are created as folders and the others as files holding "x"; installed is the
// expected flag.
struct LayoutCase {
  const char* what;
  std::vector<const char*> files;  // created under the scratch prefix
  bool installed;
};

// Data beside the executable (tips.tps, a Languages folder or a Templates folder in bin) makes bin
// both the data and settings folder, even when an installed tree exists. Otherwise share/vellicor
// under the prefix, even empty, marks an install, with settings in the config folder; a
// differently named share folder does not.
TEST(ProgramLayoutTest, DataBesideTheExecutableWinsOverAnInstalledTree) {
  const LayoutCase cases[] = {
      {"nothing anywhere", {}, false},
      {"installed tree only", {"share/vellicor/tips.tps"}, true},
      {"installed tree without files", {"share/vellicor/"}, true},
      {"tips beside", {"bin/tips.tps", "share/vellicor/tips.tps"}, false},
      {"languages beside", {"bin/Languages/", "share/vellicor/tips.tps"}, false},
      {"templates beside", {"bin/Templates/default.html", "share/vellicor/"}, false},
      {"other data folder name", {"share/other/tips.tps"}, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh prefix for each row, so no files carry over.
    ScratchFolder prefix;
    // bin exists in every row, so only the listed files differ.
    fs::create_directories(prefix.path() / "bin");
    for (const char* file : c.files) {
      const std::string name = file;
      if (name.ends_with('/')) {
        fs::create_directories(prefix.path() / name);
      } else {
        prefix.Write(name, "x");
      }
    }
    const fs::path bin = prefix.path() / "bin";
    const fs::path config = prefix.path() / "config";
    const ProgramLayout layout = FindProgramLayout(bin, config);
    EXPECT_EQ(layout.installed, c.installed);
    if (c.installed) {
      EXPECT_EQ(layout.data_directory, prefix.path() / "share" / "vellicor");
      EXPECT_EQ(layout.settings_directory, config);
    } else {
      EXPECT_EQ(layout.data_directory, bin);
      EXPECT_EQ(layout.settings_directory, bin);
    }
  }
}

TEST(ProgramLayoutTest, UnknownExecutableFolderGivesAnEmptyLayout) {
  // An empty executable folder gives an empty layout even when a config folder is given.
  const ProgramLayout layout = FindProgramLayout({}, "/config");
  EXPECT_TRUE(layout.data_directory.empty());
  EXPECT_TRUE(layout.settings_directory.empty());
  EXPECT_FALSE(layout.installed);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before Set, because the pointer from getenv may not
    // stay valid once the environment changes.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(name, value);
  }
  // Puts back the saved value, or removes the variable if it was unset before.
  ~ScopedVariable() { Set(name_, old_ ? old_->c_str() : nullptr); }
  // Copying is deleted so the value is put back only once.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  static void Set(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value != nullptr ? value : "");  // empty removes it
#else
    // nullptr means the variable is removed.
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
#endif
  }

  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set on entry.
  std::optional<std::string> old_;
};

// An absolute XDG_CONFIG_HOME wins; otherwise HOME/.config is used, each followed by
// Vellicor/Vellicor. With neither set, the result is empty.
TEST(ProgramLayoutTest, ConfigFolderFollowsTheBaseDirectoryRules) {
  VELLICOR_SKIP_ON_WINDOWS("the folder is in %APPDATA% there (the next test)");
  {
    ScopedVariable home("HOME", "/home/ada");
    ScopedVariable xdg("XDG_CONFIG_HOME", "/srv/conf");
    EXPECT_EQ(UserConfigDirectory(), fs::path("/srv/conf/Vellicor/Vellicor"));
  }
  {
    ScopedVariable home("HOME", "/home/ada");
    ScopedVariable xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(UserConfigDirectory(), fs::path("/home/ada/.config/Vellicor/Vellicor"));
  }
  {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    ScopedVariable home("HOME", "/home/ada");
    ScopedVariable xdg("XDG_CONFIG_HOME", "conf");
    EXPECT_EQ(UserConfigDirectory(), fs::path("/home/ada/.config/Vellicor/Vellicor"));
  }
  {
    ScopedVariable home("HOME", nullptr);
    ScopedVariable xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_TRUE(UserConfigDirectory().empty());
  }
}

// The folder is APPDATA followed by Vellicor\Vellicor, and empty when APPDATA is unset.
TEST(ProgramLayoutTest, ConfigFolderOnWindowsIsInTheRoamingApplicationData) {
#ifndef _WIN32
  GTEST_SKIP() << "Windows only";
#else
  {
    ScopedVariable app_data("APPDATA", "C:\\Users\\Ada\\AppData\\Roaming");
    EXPECT_EQ(UserConfigDirectory(),
              fs::path("C:\\Users\\Ada\\AppData\\Roaming\\Vellicor\\Vellicor"));
  }
  {
    ScopedVariable app_data("APPDATA", nullptr);
    EXPECT_TRUE(UserConfigDirectory().empty());
  }
#endif
}

}  // namespace
}  // namespace vellicor

#pragma once

#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "i18n/language_files.h"
#include "i18n/tips.h"

namespace vellicor {

class DesktopOpener;
class InstanceLock;
class MainWindow;
class PreviewPageFolder;
class UserDialogs;

// Where the desktop program finds its files and the system services it
// uses. The program fills it from the platform; tests give temporary folders
// and fakes.
struct DesktopEnvironment {
  SystemDefaults defaults;      // documents folder, data folder (program_directory)
  std::string settings_folder;  // the settings file's first folder (see ProgramLayout)
  std::string config_folder;    // fallback folder of the settings file
  std::string locale_name;      // such as "de_DE"; picks a language at the first start
  QString lock_path;            // the per-user single-instance lock
  DesktopOpener* opener = nullptr;
  UserDialogs* dialogs = nullptr;  // null: the Qt dialogs
  std::function<bool()> num_lock_on = [] { return false; };
};

// The command-line arguments that name sources: those whose extension,
// lower-cased, is ".txt" or ".rtf", in their order, leaving out anything
// there that is not a regular file (a folder, a pipe).
QStringList AcceptedStartupFiles(const QStringList& arguments);

// The desktop program: owns the settings, the run-time values, the interface
// language and the tips, and the main window; runs the start-up sequence and
// writes the settings file when the window closes.
class DesktopApp {
 public:
  // `arguments` are the command-line arguments after the program name.
  DesktopApp(const QStringList& arguments, DesktopEnvironment environment);
  ~DesktopApp();

  // Runs the start-up sequence up to a shown window with its files taken
  // over. A second instance posts itself a close request.
  void Start();

  // Loads Settings.Language again and writes its texts into the window.
  void ReloadLanguage();

  MainWindow& Window() { return *window_; }
  Settings& CurrentSettings() { return settings_; }
  RunContext& Run() { return run_; }
  const Localization& Languages() const { return localization_; }

  // Where the settings are written at shut-down.
  std::filesystem::path SettingsFile() const;

 private:
  void LoadSettings();
  void SaveSettings();
  void ShowNextTip();
  void CheckTemplate();

  QStringList startup_files_;
  DesktopEnvironment environment_;
  Settings settings_;
  RunContext run_;
  Localization localization_;
  TipStore tips_;
  std::unique_ptr<UserDialogs> own_dialogs_;
  std::unique_ptr<InstanceLock> lock_;
  // The template preview's page; removed with the program. Declared before
  // the window, so it outlives every dialog that writes there.
  std::unique_ptr<PreviewPageFolder> preview_folder_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace vellicor

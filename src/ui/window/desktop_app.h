#pragma once

#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "i18n/language_files.h"
#include "i18n/tips.h"
#include "ui/pages/accepted_sources.h"

namespace vellicor {

class DesktopOpener;
class InstanceLock;
class InstanceServer;
class MainWindow;
class PreviewPageFolder;
class QtTranslations;
class DialogScreenFit;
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
  QString instance_name;        // the running instance's socket; empty: none
  DesktopOpener* opener = nullptr;
  UserDialogs* dialogs = nullptr;  // null: the Qt dialogs
  std::function<bool()> num_lock_on = [] { return false; };
  QString qt_translations_folder;  // Qt's translation files; empty: the system's
};

// The command-line arguments taken as sources, in their order: ".txt" and
// ".rtf" names, and other files whose type is plain text or RTF (see
// JudgeSource); anything there that is not a regular file (a folder, a
// pipe) is left out.
QStringList AcceptedStartupFiles(const QStringList& arguments);

// How a start ended: with a window of its own, or with its files handed to
// the instance that was running already (the process then ends).
enum class StartResult { kRunning, kHandedOver };

// The desktop program: owns the settings, the run-time values, the interface
// language and the tips, and the main window; runs the start-up sequence and
// writes the settings file when the window closes.
class DesktopApp {
 public:
  // `arguments` are the command-line arguments after the program name.
  DesktopApp(const QStringList& arguments, DesktopEnvironment environment);
  ~DesktopApp();

  // Runs the start-up sequence up to a shown window with its files taken
  // over. A second start hands its files to the running instance instead
  // and shows nothing; when that instance does not answer in time, it runs
  // on its own but leaves the settings file to the first one.
  StartResult Start();

  // Takes over files given on the command line or handed over by a later
  // start: one source goes to the Single File page, several to the files
  // list; files that are not taken are named in one message.
  void TakeOverFiles(const QStringList& paths);

  // Loads Settings.Language again and writes its texts into the window.
  void ReloadLanguage();

  // The window; none after a hand-over (see Start).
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
  void ShowTip(const TipWindowUpdate& update);
  std::filesystem::path ProgramDirectory() const;
  void CheckTemplate();
  void TakeOver(const SortedSources& sources);
  bool HandOverToRunningInstance();
  void ListenForLaterStarts();
  void OnFilesForwarded(const QStringList& paths);
  // Stops listening for later starts and lets go of the instance lock.
  void EndInstance();

  QStringList arguments_;
  bool handed_over_ = false;  // a running instance took the files; no window
  // This start took the instance lock: it alone listens for later starts
  // and writes the settings file.
  bool first_instance_ = false;
  DesktopEnvironment environment_;
  Settings settings_;
  RunContext run_;
  Localization localization_;
  TipStore tips_;
  std::unique_ptr<UserDialogs> own_dialogs_;
  std::unique_ptr<QtTranslations> qt_translations_;
  std::unique_ptr<DialogScreenFit> dialog_screen_fit_;
  std::string tips_language_;  // the language tag the tips were loaded for
  std::unique_ptr<InstanceLock> lock_;
  std::unique_ptr<InstanceServer> instance_server_;
  // Files handed over by later starts during a run, one list per start.
  std::vector<QStringList> held_forwards_;
  // The template preview's page; removed with the program. Declared before
  // the window, so it outlives every dialog that writes there.
  std::unique_ptr<PreviewPageFolder> preview_folder_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace vellicor

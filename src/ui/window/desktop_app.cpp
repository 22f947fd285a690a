/*
 * Sets up the desktop program and runs its start-up, with settings, run values and localization
 * held as members that the main window reaches through references in MainWindowServices. The
 * constructor fills in missing dialogs, takes the instance lock, sets default settings, builds the
 * window and ties its closing signal to writing the settings file. Start then works in a fixed
 * order: languages scanned, settings loaded, flavour and preview set from them, texts applied,
 * start page chosen, window shown, tips shown, command-line files taken over and the template
 * checked. ReloadLanguage runs during Start and is also handed to the window as a callback.
 */
#include "ui/window/desktop_app.h"

#include <QMetaObject>

#include "i18n/language_ids.h"
#include "jobs/title_template.h"
#include "platform/instance_lock.h"
#include "platform/qt_strings.h"
#include "settings/settings_file.h"
#include "ui/dialogs/qt_user_dialogs.h"
#include "ui/options/template_choice.h"
#include "ui/pages/accepted_sources.h"
#include "ui/run/qt_job_host.h"
#include "ui/window/main_window.h"

namespace vellicor {
namespace {

// The bytes go through std::u8string so the path reads them as UTF-8, not in the platform's narrow
// encoding, and non-ASCII folder names survive.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

QStringList AcceptedStartupFiles(const QStringList& arguments) {
  QStringList accepted;
  for (const QString& argument : arguments) {
    // Empty arguments are dropped before IsUsableSource sees them; the order is kept and a path
    // given twice stays twice.
    if (!argument.isEmpty() && IsUsableSource(argument)) accepted.append(argument);
  }
  return accepted;
}

DesktopApp::DesktopApp(const QStringList& arguments, DesktopEnvironment environment)
    : environment_(std::move(environment)) {
  // Without injected dialogs the app owns Qt dialogs built on its own texts; own_dialogs_ keeps
  // them alive while environment_.dialogs points at them.
  if (environment_.dialogs == nullptr) {
    own_dialogs_ = std::make_unique<QtUserDialogs>(localization_.texts);
    environment_.dialogs = own_dialogs_.get();
  }
  lock_ = std::make_unique<InstanceLock>(environment_.lock_path);
  startup_files_ = AcceptedStartupFiles(arguments);
  SetDefaultSettings(settings_, environment_.defaults);
  preview_folder_ = std::make_unique<PreviewPageFolder>();

  // The opener is dereferenced here, so the environment must supply one; the lambdas capture this,
  // which holds because window_ is declared last and so is destroyed first.
  MainWindowServices services{settings_,
                              run_,
                              localization_.texts,
                              *environment_.opener,
                              *environment_.dialogs,
                              environment_.defaults.program_directory,
                              environment_.defaults.documents_folder,
                              environment_.num_lock_on,
                              [this] {
                                // Worked out on each call, so after a language reload the credit
                                // names the new language's translator.
                                return MakeTranslatorCredit(settings_.Language,
                                                            localization_.translator_name,
                                                            localization_.translator_email);
                              },
                              &localization_,
                              [this] { ReloadLanguage(); },
                              preview_folder_.get()};
  window_ = std::make_unique<MainWindow>(services);
  window_->SetNextTipProvider([this] { ShowNextTip(); });
  // MainWindow emits closing only on its first accepted close, so the settings file is written
  // once.
  QObject::connect(window_.get(), &MainWindow::closing, [this] { SaveSettings(); });
}

DesktopApp::~DesktopApp() = default;

void DesktopApp::Start() {
  MainWindow& window = *window_;
  const auto languages = LanguagesDirectory(PathOf(environment_.defaults.program_directory));
  ScanLanguages(localization_, settings_, languages,
                WindowsLanguageIdOfLocale(environment_.locale_name));
  LoadSettings();
  window.SetFlavourIndex(FlavourOfSettings(settings_));
  window.SetPreviewOn(settings_.Preview);
  ReloadLanguage();
  window.ApplyEditorFont();

  // Settings.Mode is clamped to the four pages, so a stored 7 opens the Table page; command-line
  // files override it, one opening Single File and two or more Files List.
  Page start = static_cast<Page>(qBound(0, settings_.Mode, 3));
  if (!startup_files_.isEmpty()) {
    start = startup_files_.size() >= 2 ? Page::FilesList : Page::SingleFile;
  }
  // SelectPage always ends in a page update, whether or not the tab changes.
  window.SelectPage(start);

  window.show();
  window.raise();
  window.activateWindow();
  // When tips are switched off the window gets an empty text with enabled false, which also turns
  // Show Next Tip off.
  const TipWindowUpdate loaded = LoadTips(tips_, PathOf(environment_.defaults.program_directory));
  if (loaded.tip_text || loaded.disable_tips) {
    window.ShowTip(ToQt(loaded.tip_text.value_or(std::string())), !loaded.disable_tips);
  }
  if (!loaded.disable_tips) ShowNextTip();

  if (startup_files_.size() == 1) {
    window.TakeOverSingleFile(startup_files_.front());
  } else if (startup_files_.size() > 1) {
    window.AddPathList(startup_files_);
    window.UpdatePage();
  }
  startup_files_.clear();

  CheckTemplate();
  SetOutputFlavour(settings_, run_, window.FlavourIndex());
  window.FinishStartup();

  // A second instance goes through the normal shut-down once the event loop
  // runs; the running one is told nothing.
  if (!lock_->IsFirstInstance()) {
    // Queued, so the close runs through closeEvent once the event loop starts, and the settings
    // are written as on any close.
    QMetaObject::invokeMethod(&window, &MainWindow::close, Qt::QueuedConnection);
  }
}

void DesktopApp::ReloadLanguage() {
  LoadLanguage(localization_, settings_,
               LanguagesDirectory(PathOf(environment_.defaults.program_directory)));
  // An HTML5 page declares the language of the interface.
  run_.DocumentLanguage = localization_.language_tag;
  window_->ApplyTexts(localization_.texts);
}

// The settings file may be read from one place and written to another; this returns the write
// location only.
std::filesystem::path DesktopApp::SettingsFile() const {
  return LocateSettingsFile(PathOf(environment_.settings_folder),
                            PathOf(environment_.config_folder))
      .write;
}

void DesktopApp::LoadSettings() {
  const SettingsFileLocation location =
      LocateSettingsFile(PathOf(environment_.settings_folder), PathOf(environment_.config_folder));
  // A missing or unreadable settings file leaves the defaults, silently.
  if (!location.read.empty()) (void)LoadSettingsFile(location.read, settings_);
}

void DesktopApp::SaveSettings() {
  // A failed write leaves the earlier file in place; at shut-down there is
  // nobody left to tell.
  (void)SaveSettingsFile(SettingsFile(), settings_, static_cast<int>(window_->CurrentPage()));
}

void DesktopApp::ShowNextTip() {
  const TipWindowUpdate update =
      vellicor::ShowNextTip(tips_, settings_, PathOf(environment_.defaults.program_directory));
  if (update.tip_text || update.disable_tips) {
    window_->ShowTip(ToQt(update.tip_text.value_or(std::string())), !update.disable_tips);
  }
}

void DesktopApp::CheckTemplate() {
  // The host exists only for this check, with the window as the parent of any dialog it shows.
  QtJobHost host(run_, localization_.texts, *environment_.dialogs, *environment_.opener,
                 window_.get());
  CheckConfiguredTemplate(host, settings_);
}

}  // namespace vellicor

#include "ui/window/desktop_app.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

#include "i18n/language_ids.h"
#include "jobs/title_template.h"
#include "platform/instance_channel.h"
#include "platform/instance_lock.h"
#include "platform/qt_strings.h"
#include "settings/settings_file.h"
#include "ui/common/qt_texts.h"
#include "ui/common/qt_translations.h"
#include "ui/common/screen_fit.h"
#include "ui/dialogs/qt_user_dialogs.h"
#include "ui/options/template_choice.h"
#include "ui/pages/accepted_sources.h"
#include "ui/run/qt_job_host.h"
#include "ui/window/main_window.h"
#include "ui/window/window_place.h"

namespace vellicor {
namespace {

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

QStringList AcceptedStartupFiles(const QStringList& arguments) {
  QStringList accepted;
  for (const QString& argument : arguments) {
    if (!argument.isEmpty() && IsUsableSource(argument)) accepted.append(argument);
  }
  return accepted;
}

DesktopApp::DesktopApp(const QStringList& arguments, DesktopEnvironment environment)
    : environment_(std::move(environment)) {
  if (environment_.dialogs == nullptr) {
    own_dialogs_ = std::make_unique<QtUserDialogs>(localization_.texts);
    environment_.dialogs = own_dialogs_.get();
  }
  lock_ = std::make_unique<InstanceLock>(environment_.lock_path);
  first_instance_ = lock_->IsFirstInstance();
  arguments_ = arguments;
  // A later start hands its files over before it builds a window, so it
  // ends at once.
  handed_over_ = !first_instance_ && HandOverToRunningInstance();
  if (handed_over_) return;
  // Every dialog opens within its screen, whatever the screen's size and
  // scale.
  dialog_screen_fit_ = std::make_unique<DialogScreenFit>();
  QCoreApplication::instance()->installEventFilter(dialog_screen_fit_.get());
  qt_translations_ = std::make_unique<QtTranslations>(environment_.qt_translations_folder.isEmpty()
                                                          ? QtTranslations::DefaultFolder()
                                                          : environment_.qt_translations_folder);
  SetDefaultSettings(settings_, environment_.defaults);
  preview_folder_ = std::make_unique<PreviewPageFolder>();

  MainWindowServices services{settings_,
                              run_,
                              localization_.texts,
                              *environment_.opener,
                              *environment_.dialogs,
                              environment_.defaults.program_directory,
                              environment_.defaults.documents_folder,
                              environment_.num_lock_on,
                              [this] {
                                return MakeTranslatorCredit(
                                    settings_.Language, localization_.translator_name,
                                    localization_.translator_email,
                                    localization_.texts[Text::kTranslationBy]);
                              },
                              &localization_,
                              [this] { ReloadLanguage(); },
                              preview_folder_.get()};
  window_ = std::make_unique<MainWindow>(services);
  window_->SetNextTipProvider([this] { ShowNextTip(); });
  QObject::connect(window_.get(), &MainWindow::closing, [this] {
    SaveSettings();
    EndInstance();
  });
}

DesktopApp::~DesktopApp() {
  EndInstance();
}

StartResult DesktopApp::Start() {
  if (handed_over_) return StartResult::kHandedOver;
  MainWindow& window = *window_;
  const auto languages = LanguagesDirectory(PathOf(environment_.defaults.program_directory));
  ScanLanguages(localization_, settings_, languages,
                WindowsLanguageIdOfLocale(environment_.locale_name));
  LoadSettings();
  window.SetFlavourIndex(FlavourOfSettings(settings_));
  window.SetPreviewOn(settings_.Preview);
  ReloadLanguage();
  window.ApplyEditorFont();

  const SortedSources sources = SortSources(arguments_, localization_.texts);
  arguments_.clear();
  Page start = static_cast<Page>(qBound(0, settings_.Mode, 3));
  if (!sources.taken.isEmpty()) {
    start = sources.taken.size() >= 2 ? Page::FilesList : Page::SingleFile;
  }
  window.SelectPage(start);

  RestoreWindowPlace(window, settings_);
  window.show();
  window.raise();
  window.activateWindow();
  tips_language_ = localization_.language_tag;
  const TipWindowUpdate loaded = LoadTips(tips_, ProgramDirectory(), tips_language_);
  ShowTip(loaded);
  if (!loaded.disable_tips) ShowNextTip();

  TakeOver(sources);
  CheckTemplate();
  SetOutputFlavour(settings_, run_, window.FlavourIndex());
  window.FinishStartup();

  if (first_instance_) {
    ListenForLaterStarts();
  } else {
    // The running instance did not take the files: this one runs on its
    // own, and says why its settings will not be kept.
    window.ShowNotice(Tr(localization_.texts, Text::kOtherInstanceSilent));
  }
  return StartResult::kRunning;
}

void DesktopApp::TakeOverFiles(const QStringList& paths) {
  const SortedSources sources = SortSources(paths, localization_.texts);
  if (sources.taken.size() == 1) window_->SelectPage(Page::SingleFile);
  if (sources.taken.size() > 1) window_->SelectPage(Page::FilesList);
  TakeOver(sources);
}

void DesktopApp::TakeOver(const SortedSources& sources) {
  MainWindow& window = *window_;
  if (sources.taken.size() == 1) {
    window.TakeOverSingleFile(sources.taken.front());
  } else if (sources.taken.size() > 1) {
    window.AddPathList(sources.taken);
    window.UpdatePage();
  }
  if (!sources.refused.isEmpty()) {
    environment_.dialogs->ShowError(&window, window.windowTitle(),
                                    NotTakenMessage(sources.refused, localization_.texts));
  }
}

bool DesktopApp::HandOverToRunningInstance() {
  if (environment_.instance_name.isEmpty()) return false;
  // The running instance has another working folder: it gets full paths.
  QStringList paths;
  for (const QString& argument : arguments_) {
    if (!argument.isEmpty()) paths.append(QFileInfo(argument).absoluteFilePath());
  }
  return ForwardToRunningInstance(environment_.instance_name, paths);
}

void DesktopApp::ListenForLaterStarts() {
  if (environment_.instance_name.isEmpty()) return;
  instance_server_ = std::make_unique<InstanceServer>();
  QObject::connect(instance_server_.get(), &InstanceServer::filesForwarded, window_.get(),
                   [this](const QStringList& paths) { OnFilesForwarded(paths); });
  QObject::connect(window_.get(), &MainWindow::conversionFinished, window_.get(), [this] {
    for (const QStringList& paths : std::exchange(held_forwards_, {})) TakeOverFiles(paths);
  });
  // Without the socket a later start finds nobody to answer and runs on
  // its own, as it would without this channel.
  (void)instance_server_->Listen(environment_.instance_name);
}

void DesktopApp::EndInstance() {
  // The settings are written: a start from now on finds nobody listening
  // and no lock, and runs as the one instance (reading those settings).
  instance_server_.reset();
  lock_.reset();
}

void DesktopApp::OnFilesForwarded(const QStringList& paths) {
  MainWindow& window = *window_;
  window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window.show();
  window.raise();
  window.activateWindow();
  // A run goes on with the file names and the list it started from; the
  // files are taken over, in the order they came, once it has ended.
  if (window.IsConverting()) {
    held_forwards_.push_back(paths);
    return;
  }
  TakeOverFiles(paths);
}

void DesktopApp::ReloadLanguage() {
  LoadLanguage(localization_, settings_,
               LanguagesDirectory(PathOf(environment_.defaults.program_directory)));
  // An HTML5 page declares the language of the interface.
  run_.DocumentLanguage = localization_.language_tag;
  // Qt's own texts first: the window's texts may include names of keys.
  qt_translations_->Use(ToQt(localization_.language_tag));
  window_->ApplyTexts(localization_.texts);
  // Tips shown already come again from the new language's tips file.
  if (tips_.IsFilled() && tips_language_ != localization_.language_tag) {
    tips_ = TipStore();
    ShowTip(ShowSameTipAgain(tips_, settings_, ProgramDirectory(), localization_.language_tag));
  }
}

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
  // A second instance that runs on its own (the first did not answer) must
  // not write its settings over those of the first.
  if (!first_instance_) return;
  StoreWindowPlace(*window_, settings_);
  // A failed write leaves the earlier file in place; at shut-down there is
  // nobody left to tell.
  (void)SaveSettingsFile(SettingsFile(), settings_, static_cast<int>(window_->CurrentPage()));
}

void DesktopApp::ShowNextTip() {
  tips_language_ = localization_.language_tag;
  ShowTip(vellicor::ShowNextTip(tips_, settings_, ProgramDirectory(), tips_language_));
}

void DesktopApp::ShowTip(const TipWindowUpdate& update) {
  if (update.tip_text || update.disable_tips) {
    window_->ShowTip(ToQt(update.tip_text.value_or(std::string())), !update.disable_tips);
  }
}

std::filesystem::path DesktopApp::ProgramDirectory() const {
  return PathOf(environment_.defaults.program_directory);
}

void DesktopApp::CheckTemplate() {
  QtJobHost host(run_, localization_.texts, *environment_.dialogs, *environment_.opener,
                 window_.get());
  CheckConfiguredTemplate(host, settings_);
}

}  // namespace vellicor

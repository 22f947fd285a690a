#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "i18n/translator_link.h"
#include "jobs/editor_conversion.h"
#include "ui/common/qt_texts.h"
#include "ui/keyboard/focus_cycle.h"
#include "ui/pages/page.h"
#include "ui/window/command_state.h"
#include "ui/window/window_actions.h"
#include "ui/window/window_status.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;

namespace vellicor {

struct ConversionRun;
struct JobResult;
class DesktopOpener;
class EditorCommands;
class EditorPage;
class FilesListPage;
class JobRunner;
class KeyNavigation;
class KeyboardToggles;
class PreviewConverter;
class PreviewPageFolder;
struct Localization;
class SingleFilePage;
class SourceWatch;
class TextEditor;
class UserDialogs;

// What the main window works with. The application owns all of it and it
// outlives the window.
struct MainWindowServices {
  Settings& settings;
  RunContext& run;
  const InterfaceTexts& texts;  // the loaded language
  DesktopOpener& opener;
  UserDialogs& dialogs;
  std::string program_directory;  // with a trailing separator
  std::string documents_folder;   // with a trailing separator
  std::function<bool()> num_lock_on = [] { return false; };
  // The translator credit of the loaded language, for the About box.
  std::function<TranslatorCredit()> translator_credit = [] { return TranslatorCredit{}; };
  // The Options dialog: the languages found at start-up, the language
  // reload after OK (LoadLanguage and ApplyTexts), the preview
  // page's folder.
  const Localization* localization = nullptr;
  std::function<void()> reload_language = [] {};
  PreviewPageFolder* preview_folder = nullptr;
};

// The program's one window. It puts together the four conversion pages, the
// menus and toolbars (WindowActions), the status bar (WindowStatus), the
// command state (CommandState) and the conversions (JobRunner), and routes
// the commands and events between them.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(const MainWindowServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Writes `texts` (the loaded language) into every caption, menu item,
  // tooltip, label and list item; run after a language load.
  void ApplyTexts(const InterfaceTexts& texts);

  // Applies the editor font of the settings to the four editors.
  void ApplyEditorFont();

  // Shows `page` and runs its page update.
  void SelectPage(Page page);
  Page CurrentPage() const;

  // Runs the page update of the shown page (command states, status parts,
  // focus).
  void UpdatePage();

  // Puts one source on the Single File page: target beside it, blanks kept.
  void TakeOverSingleFile(const QString& path);

  // Appends paths to the files list, each under its own folder, skipping
  // paths listed already; the first path's folder becomes the last list
  // folder.
  void AddPathList(const QStringList& paths);

  // The handler of files dropped on the window.
  void OnFilesDropped(const QStringList& paths);

  // Names the files given as sources that were not taken, one line each
  // (see SortSources), in one message.
  void ReportNotTaken(const QStringList& refused);

  // Puts a tip into TipText; `enabled` false greys out the tip box and
  // disables Show Next Tip (no tips file).
  void ShowTip(const QString& text, bool enabled = true);

  // Called by Show Next Tip to obtain the next tip text; set by the
  // application, which owns the tips.
  void SetNextTipProvider(std::function<void()> provider) { next_tip_ = std::move(provider); }

  // The flavour selector's index (0 HTML 4.0, 1 XHTML 1.0, 2 HTML5); setting it
  // applies the flavour as a user's choice does.
  int FlavourIndex() const;
  void SetFlavourIndex(int index);

  // The live preview of the Text Block and Table To HTML pages: shows or
  // hides their preview panes and checks the View menu's item.
  void SetPreviewOn(bool on);
  bool PreviewOn() const;

  // The last start-up step: the status parts and the focus of the shown page.
  void FinishStartup();

  // The text of a status bar part.
  QString StatusText(StatusPart part) const;

  // Shows `text` in status part 0, where the outcomes of commands go.
  void ShowNotice(const QString& text);

  bool IsConverting() const;
  bool SingleOutputReady() const;
  TextEditor* LastEditor() const;

  // Starts the job of the shown page on a worker thread and returns; the
  // window's run state ends when conversionFinished is emitted. Public so
  // the jobs can be driven in tests.
  void StartConversion();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The window is about to close: the application saves the settings.
  void closing();

  // A conversion has ended and the window is back in its idle state.
  void conversionFinished();

 private:
  // Putting the window together (main_window.cpp).
  void CreatePages();
  void CreateToolbars(QWidget* top_bar);
  void ConnectCommands();
  void ConnectPages();
  WindowFacts Facts() const;
  void ShowEncoding();
  // Status part 0 after a written Single File target: this and its name.
  QString WrittenNotice() const;

  // Keyboard (main_window_keyboard.cpp): the focus cycle, Tab and page keys,
  // the insert toggle and the status indicators.
  void SetUpKeyboard();
  void SwitchPage(bool backwards);
  void ApplyInsertMode();
  void RefreshIndicators();

  // The commands of the editors (main_window_edit.cpp).
  void SelectAll();
  void ChooseFont();
  void OnClipboardNotice();

  // Other commands (main_window_commands.cpp, main_window_options.cpp).
  void ViewOutputFile();
  void ShowOptions();
  void OpenHelpTopics();
  void ShowAbout();
  void OpenWebSite();
  void ShowNextTip();

  // Jobs (main_window_jobs.cpp). Each prepares its input on the interface
  // thread, hands the work to the runner and puts the result into the window
  // in its `finish`.
  void RunSingleFileJob(ConversionRun& job);
  void RunFilesListJob(ConversionRun& job);
  void RunEditorJob(EditorPage& page, ConversionRun& job);
  void OnRunFinished();
  // "N converted, M skipped, K failed" for the end of a Files List run.
  QString RunSummary(const JobResult& result) const;

  // Converting the Single File source again when it is saved
  // (main_window_watch.cpp).
  void CreateSourceWatch();
  void UpdateSourceWatch();
  void ConvertSavedSource();
  void ShowSourceGone();

  // Live preview (main_window_preview.cpp).
  void CreatePreview();
  void SchedulePreview();
  std::optional<EditorConversion> PreviewRequest() const;
  void ShowConvertedPreview(ConversionMode mode, const QString& html);

  MainWindowServices services_;
  Settings& settings_;
  RunContext& run_;

  WindowActions actions_;
  CommandState commands_;
  std::unique_ptr<WindowStatus> status_;
  std::unique_ptr<JobRunner> runner_;

  // The top bar and the pages.
  QToolBar* edit_toolbar_ = nullptr;
  QToolBar* run_toolbar_ = nullptr;
  QLabel* flavour_label_ = nullptr;
  QComboBox* flavour_combo_ = nullptr;
  QTabWidget* mode_tabs_ = nullptr;
  SingleFilePage* single_file_page_ = nullptr;
  FilesListPage* files_list_page_ = nullptr;
  EditorPage* text_block_page_ = nullptr;
  EditorPage* table_page_ = nullptr;

  // Keyboard.
  KeyboardToggles* keyboard_ = nullptr;
  FocusCycle focus_cycle_;
  KeyNavigation* key_navigation_ = nullptr;
  QPointer<QWidget> focus_after_run_;  // a page's Start button, during its run

  // The text pages' editors.
  EditorCommands* editors_ = nullptr;
  PreviewConverter* preview_converter_ = nullptr;
  QTimer* clipboard_notice_timer_ = nullptr;
  QString run_notice_;    // status part 0 after a run
  QString open_failure_;  // the run's output that no browser could show
  bool close_pending_ = false;
  bool closed_ = false;
  std::function<void()> next_tip_;
  int options_page_ = 0;  // the Options page shown at the last OK
  SourceWatch* source_watch_ = nullptr;
  // The run going on converts a save of the source: it replaces the target
  // the window wrote last without asking and opens no browser.
  bool converting_save_ = false;
};

}  // namespace vellicor

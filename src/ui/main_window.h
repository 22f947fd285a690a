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
#include "ui/focus_cycle.h"
#include "ui/texts.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vellicor {

struct ConversionRun;
class DesktopOpener;
class KeyNavigation;
class KeyboardToggles;
class LinkLabel;
class PreviewConverter;
class PreviewPane;
class PreviewPageFolder;
struct Localization;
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
  // reload after OK (LoadLanguage and ApplyInterfaceTexts), the preview
  // page's folder.
  const Localization* localization = nullptr;
  std::function<void()> reload_language = [] {};
  PreviewPageFolder* preview_folder = nullptr;
};

// The columns of FilesListView: file name, its folder with the trailing
// separator, size in bytes when listed, type name.
inline constexpr int kListNameColumn = 0;
inline constexpr int kListPathColumn = 1;
inline constexpr int kListSizeColumn = 2;
inline constexpr int kListTypeColumn = 3;

// Status part 0 after a Single File run has written its target: this text
// and the target's file name.
inline constexpr char kWrittenNotice[] = "Written: ";

// The page indexes of ModeTabs, equal to ConversionMode and the Mode key.
enum class Page { SingleFile = 0, FilesList = 1, TextBlock = 2, Table = 3 };

// The program's one window: the four conversion pages, the menus and
// toolbars, the status bar, and the commands behind them.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(const MainWindowServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Writes the current interface texts into every caption, menu item,
  // tooltip, label and list item; run after a language load.
  void ApplyInterfaceTexts();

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

  // The text of status part 0..4.
  QString StatusText(int part) const;

  bool IsConverting() const { return converting_; }
  bool SingleOutputReady() const { return single_output_ready_; }
  TextEditor* LastEditor() const { return last_editor_; }

  // Starts the job of the shown page on a worker thread and returns; the
  // window's run state ends when conversionFinished is emitted. Public so
  // the jobs can be driven in tests.
  void StartConversion();

  // Reports a template problem as the template check and the jobs do.
  void ShowErrorMessage(const QString& message);

 signals:
  // The window is about to close: the application saves the settings.
  void closing();

  // A conversion has ended and the window is back in its idle state.
  void conversionFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keyboard: the focus cycle, Tab and page keys, the insert toggle and the
  // status indicators.
  void SetUpKeyboard();
  void SwitchPage(bool backwards);
  void ApplyInsertMode();

  void CreateActions();
  void CreateMenus();
  void CreateToolbars(QWidget* top_bar);
  QWidget* CreateSingleFilePage();
  QWidget* CreateFilesListPage();
  QWidget* CreateTextBlockPage();
  QWidget* CreateTablePage();
  void CreateStatusBar();
  void ConnectEditor(TextEditor* editor, bool is_input);
  QAction* NewAction(const char* name, const char* icon, const QKeySequence& key,
                     void (MainWindow::*handler)());

  // Command state.
  void SetStatus(int part, const QString& text);
  void SetEnabledCommands();
  void RefreshEditCommands();
  void RefreshIndicators();
  TextEditor* InputEditorOfPage() const;
  TextEditor* OutputEditorOfPage() const;
  TextEditor* FocusedEditor() const;
  TextEditor* PartnerOf(TextEditor* editor) const;
  void OnEditorTextChanged(TextEditor* editor, bool is_input);
  void OnEditorMouseReleased(TextEditor* editor);
  void OnOutputFileEdited();
  void OnTransformToChanged(int index);
  void OnFlavourChanged(int index);
  void OnClipboardNotice();
  void OnTabBarMouseReleased();

  // File choice and the files list.
  QString SingleFileTarget() const;
  void ChooseInputFile();
  void ChooseOutputFile();
  void AddFiles();
  void AddFolder();
  void ScanFolder(const QString& folder);
  void AppendListRow(const QString& folder, const QString& name);
  void RemoveSelectedFiles();
  void UpdateListStatus();
  void OpenListFile();
  void ShowFilesPopupMenu(const QPoint& position);

  // Commands.
  void StopConversion();
  void RequestClose() { close(); }
  void ViewOutputFile();
  void ShowOptions();
  void CutText();
  void CopyText();
  void PasteText();
  void DeleteText();
  void SelectAll();
  void ToggleWordWrap();
  void ChooseFont();
  void OpenHelpTopics();
  void ShowAbout();
  void OpenWebSite();
  void ShowNextTip();

  // Jobs. Each prepares its input on the interface thread, hands the work to
  // RunInBackground and puts the result into the window in `finish`.
  void RunInBackground(std::function<void()> work, std::function<void()> finish);
  void FinishConversion();
  // Stop Conversion (false) or the progress window's Cancel (true): raises
  // the flag of the window and of the run going on.
  void StopRun(bool cancel);

  // Live preview (main_window_preview.cpp).
  void CreatePreview();
  void TogglePreview();
  void SchedulePreview();
  std::optional<EditorConversion> PreviewRequest() const;
  void ShowConvertedPreview(ConversionMode mode, const QString& html);

  void RunTextBlockJob();
  void RunTableJob();
  void RunEditorJob(ConversionMode mode, TextEditor* input, TextEditor* output);
  void FinishEditorJob(TextEditor* output);
  void RunSingleFileJob();
  void RunFilesListJob();

  MainWindowServices services_;
  Settings& settings_;
  RunContext& run_;

  // Top bar.
  QToolBar* edit_toolbar_ = nullptr;
  QToolBar* run_toolbar_ = nullptr;
  QComboBox* flavour_combo_ = nullptr;

  // Pages.
  QTabWidget* mode_tabs_ = nullptr;
  QLabel* input_file_label_ = nullptr;
  QLineEdit* input_file_edit_ = nullptr;
  QPushButton* browse_input_button_ = nullptr;
  QLabel* output_file_label_ = nullptr;
  QLineEdit* output_file_edit_ = nullptr;
  QPushButton* browse_output_button_ = nullptr;
  QGroupBox* tip_box_ = nullptr;
  QLabel* tip_picture_ = nullptr;
  QLabel* tip_text_ = nullptr;
  QLabel* web_site_prompt_ = nullptr;
  LinkLabel* web_site_link_ = nullptr;
  QTreeWidget* files_list_view_ = nullptr;
  QMenu* files_popup_menu_ = nullptr;
  QLabel* text_block_input_label_ = nullptr;
  QLabel* text_block_output_label_ = nullptr;
  TextEditor* text_block_input_editor_ = nullptr;
  TextEditor* text_block_output_editor_ = nullptr;
  QLabel* autodetect_label_ = nullptr;
  QComboBox* autodetect_combo_ = nullptr;
  QLabel* transform_to_label_ = nullptr;
  QComboBox* transform_to_combo_ = nullptr;
  QLabel* table_input_label_ = nullptr;
  QLabel* table_output_label_ = nullptr;
  TextEditor* table_input_editor_ = nullptr;
  TextEditor* table_output_editor_ = nullptr;
  QCheckBox* visible_border_check_ = nullptr;
  QLabel* separator_label_ = nullptr;
  QComboBox* separator_combo_ = nullptr;
  PreviewPane* text_block_preview_ = nullptr;
  PreviewPane* table_preview_ = nullptr;
  PreviewConverter* preview_converter_ = nullptr;
  // Each page's own Start Conversion button.
  QToolButton* single_file_convert_ = nullptr;
  QToolButton* files_list_convert_ = nullptr;
  QToolButton* text_block_convert_ = nullptr;
  QToolButton* table_convert_ = nullptr;

  // Status bar.
  std::vector<QLabel*> status_parts_;
  QProgressBar* status_progress_bar_ = nullptr;

  QTimer* clipboard_notice_timer_ = nullptr;

  // Menus and commands.
  QMenu* file_menu_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  QMenu* view_menu_ = nullptr;
  QMenu* help_menu_ = nullptr;
  QAction* open_file_ = nullptr;
  QAction* save_file_as_ = nullptr;
  QAction* add_files_ = nullptr;
  QAction* add_folder_ = nullptr;
  QAction* remove_from_list_ = nullptr;
  QAction* options_ = nullptr;
  QAction* start_conversion_ = nullptr;
  QAction* stop_conversion_ = nullptr;
  QAction* view_output_ = nullptr;
  QAction* exit_ = nullptr;
  QAction* cut_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* select_all_ = nullptr;
  QAction* word_wrap_ = nullptr;
  QAction* font_ = nullptr;
  QAction* preview_ = nullptr;
  QAction* help_topics_ = nullptr;
  QAction* about_ = nullptr;
  QAction* web_site_ = nullptr;
  QAction* show_next_tip_ = nullptr;
  QAction* popup_open_ = nullptr;
  QAction* popup_remove_ = nullptr;

  // Keyboard.
  KeyboardToggles* keyboard_ = nullptr;
  FocusCycle focus_cycle_;
  KeyNavigation* key_navigation_ = nullptr;
  QPointer<QWidget> focus_after_run_;  // a page's Start button, during its run

  // Window state.
  TextEditor* last_editor_ = nullptr;
  QString run_notice_;  // status part 0 after a run
  bool single_output_ready_ = false;
  bool converting_ = false;
  std::unique_ptr<ConversionRun> active_run_;
  bool close_pending_ = false;
  bool closed_ = false;
  QString last_list_folder_;
  int listed_txt_count_ = 0;
  int listed_rtf_count_ = 0;
  std::function<void()> next_tip_;
  int options_page_ = 0;  // the Options page shown at the last OK
};

}  // namespace vellicor

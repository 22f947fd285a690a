/*
 * Builds the main window and routes its events into the command states, the pages and the status
 * bar. The constructor creates the toolbars, the four pages as tabs, the EditorCommands, the
 * status bar and the JobRunner, then connects every action and every page signal. Command states
 * go through CommandState in two ways: UpdatePage hands it a full WindowFacts snapshot on each
 * page change, and page signals call its narrower event rules in between. UpdatePage and
 * FinishStartup reset the status parts for the shown page, and closeEvent stops a running job
 * before the window may close.
 */
#include "ui/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "jobs/target_document.h"
#include "platform/qt_strings.h"
#include "text/text_encoding.h"
#include "ui/access/accessible_roles.h"
#include "ui/access/mnemonics.h"
#include "ui/common/icons.h"
#include "ui/common/scrolling_page.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/accepted_sources.h"
#include "ui/pages/editor_page.h"
#include "ui/pages/files_list_page.h"
#include "ui/pages/page_builders.h"
#include "ui/pages/single_file_page.h"
#include "ui/pages/text_editor.h"
#include "ui/run/job_runner.h"
#include "ui/window/editor_commands.h"
#include "ui/window/window_status.h"

namespace vellicor {

MainWindow::MainWindow(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      settings_(services.settings),
      run_(services.run),
      actions_(this),
      commands_(actions_, [this] { return runner_ != nullptr && runner_->IsRunning(); }) {
  setObjectName("MainWindow");
  setWindowTitle("Vellicor");
  setWindowIcon(ProgramIcon());
  setAcceptDrops(true);
  actions_.AddMenus(menuBar());
  runner_ = std::make_unique<JobRunner>(settings_, run_, services_.texts, services_.dialogs,
                                        services_.opener, this);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  // A thin margin, so the tabs do not touch the window's edge.
  layout->setContentsMargins(4, 2, 4, 2);
  auto* top_bar = new QWidget(central);
  CreateToolbars(top_bar);
  layout->addWidget(top_bar);
  mode_tabs_ = new QTabWidget(central);
  mode_tabs_->setObjectName("ModeTabs");
  // The pages must exist before EditorCommands, which takes the two editor pages.
  CreatePages();
  editors_ = new EditorCommands(
      text_block_page_, table_page_, commands_, [this] { return CurrentPage(); }, this);
  // The filter sees releases on the tab strip; see eventFilter.
  mode_tabs_->tabBar()->installEventFilter(this);
  layout->addWidget(mode_tabs_, 1);
  setCentralWidget(central);
  status_ = std::make_unique<WindowStatus>(statusBar());
  CreatePreview();
  CreateSourceWatch();

  clipboard_notice_timer_ = new QTimer(this);
  clipboard_notice_timer_->setObjectName("ClipboardNoticeTimer");
  clipboard_notice_timer_->setInterval(400);
  clipboard_notice_timer_->setSingleShot(true);
  connect(clipboard_notice_timer_, &QTimer::timeout, this, &MainWindow::OnClipboardNotice);

  ConnectCommands();
  ConnectPages();
  // The start states of the window's choices. The program then shows the
  // flavour the settings hold (DesktopApp::Start); a flavour chosen here goes
  // into the settings, which are stored on close.
  flavour_combo_->setCurrentIndex(0);
  actions_.word_wrap->setChecked(true);

  SetUpKeyboard();
  ApplyTexts(services_.texts);
  ApplyEditorFont();
  // The first size: every page's controls show without crowding.
  resize(900, 640);
}

MainWindow::~MainWindow() {
  // The run goes first: its worker may still be waiting for the window.
  runner_.reset();
}

void MainWindow::CreateToolbars(QWidget* top_bar) {
  auto* row = new QHBoxLayout(top_bar);
  row->setContentsMargins(0, 0, 0, 0);

  edit_toolbar_ = new QToolBar(top_bar);
  edit_toolbar_->setObjectName("EditToolbar");
  // 24: the usual size of toolbar icons, which the icon themes draw.
  edit_toolbar_->setIconSize(QSize(24, 24));
  edit_toolbar_->addActions({actions_.add_files, actions_.add_folder, actions_.remove_from_list});
  edit_toolbar_->addSeparator();
  edit_toolbar_->addActions({actions_.cut, actions_.copy, actions_.paste});
  edit_toolbar_->addSeparator();
  edit_toolbar_->addAction(actions_.font);
  row->addWidget(edit_toolbar_);

  flavour_label_ = NewPlainLabel(top_bar, "FlavourLabel");
  flavour_combo_ = new QComboBox(top_bar);
  flavour_combo_->setObjectName("FlavourCombo");
  // The item order is the flavour index stored in the settings and passed to SetOutputFlavour: 0
  // HTML 4.0, 1 XHTML 1.0, 2 HTML5.
  flavour_combo_->addItems({"HTML 4.0", "XHTML 1.0", "HTML5"});
  flavour_label_->setBuddy(flavour_combo_);
  row->addWidget(flavour_label_);
  row->addWidget(flavour_combo_);

  run_toolbar_ = new QToolBar(top_bar);
  run_toolbar_->setObjectName("RunToolbar");
  run_toolbar_->setIconSize(QSize(24, 24));  // as the edit toolbar's
  run_toolbar_->addSeparator();
  run_toolbar_->addActions({actions_.start_conversion, actions_.stop_conversion});
  run_toolbar_->addSeparator();
  run_toolbar_->addAction(actions_.view_output);
  run_toolbar_->addSeparator();
  run_toolbar_->addAction(actions_.options);
  row->addWidget(run_toolbar_);
  row->addStretch(1);
}

void MainWindow::CreatePages() {
  QAction* start = actions_.start_conversion;
  single_file_page_ =
      new SingleFilePage(settings_, services_.dialogs, services_.documents_folder, start);
  files_list_page_ = new FilesListPage(services_.dialogs, services_.opener, services_.texts,
                                       services_.documents_folder, run_.StopRequested, start);
  text_block_page_ = new EditorPage(ConversionMode::TextBlock, start);
  table_page_ = new EditorPage(ConversionMode::TableToHtml, start);
  // The tab order must match the Page values, since CurrentPage and SelectPage cast between tab
  // index and Page and ApplyTexts names tabs 0 to 3.
  for (QWidget* page : std::initializer_list<QWidget*>{single_file_page_, files_list_page_,
                                                       text_block_page_, table_page_}) {
    // A page scrolls where the window cannot show it whole (a big scale
    // factor, a long translation), so the window fits on any screen.
    mode_tabs_->addTab(new ScrollingPage(page), QString());
    SetAccessibleRole(page, QAccessible::Pane);  // named after its tab
  }
}

void MainWindow::ConnectCommands() {
  const WindowActions& a = actions_;
  // The window is the context object, so each connection is dropped with the window.
  auto on = [this](QAction* action, auto handler) {
    connect(action, &QAction::triggered, this, handler);
  };
  on(a.open_file, [this] { single_file_page_->ChooseInputFile(); });
  on(a.save_file_as, [this] { single_file_page_->ChooseOutputFile(); });
  on(a.add_files, [this] { files_list_page_->AddFiles(); });
  on(a.add_folder, [this] { files_list_page_->AddFolder(); });
  on(a.remove_from_list, [this] { files_list_page_->RemoveSelected(); });
  on(a.options, &MainWindow::ShowOptions);
  on(a.start_conversion, &MainWindow::StartConversion);
  on(a.stop_conversion, [this] { runner_->Stop(false); });
  on(a.view_output, &MainWindow::ViewOutputFile);
  on(a.exit, [this] { close(); });
  on(a.cut, [this] { editors_->Cut(); });
  on(a.copy, [this] { editors_->Copy(); });
  on(a.paste, [this] { editors_->Paste(); });
  on(a.delete_text, [this] { editors_->Delete(); });
  on(a.select_all, &MainWindow::SelectAll);
  // The check mark has flipped already.
  on(a.word_wrap, [this] { editors_->SetWordWrap(actions_.word_wrap->isChecked()); });
  on(a.font, &MainWindow::ChooseFont);
  on(a.preview, [this] { SetPreviewOn(actions_.preview->isChecked()); });
  on(a.help_topics, &MainWindow::OpenHelpTopics);
  on(a.about, &MainWindow::ShowAbout);
  on(a.web_site, &MainWindow::OpenWebSite);
  on(a.show_next_tip, &MainWindow::ShowNextTip);
  on(a.escape_stop, [this] { runner_->Stop(false); });
  connect(runner_.get(), &JobRunner::finished, this, &MainWindow::OnRunFinished);
  // The text pages blank the encoding part, so it is refreshed only on the file pages.
  connect(flavour_combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    SetOutputFlavour(settings_, run_, index);
    // The charset a run names depends on the flavour.
    if (!IsTextPage(CurrentPage())) ShowEncoding();
  });
  connect(mode_tabs_, &QTabWidget::currentChanged, this, [this] { UpdatePage(); });
}

void MainWindow::ConnectPages() {
  SingleFilePage* single = single_file_page_;
  connect(single, &SingleFilePage::sourceTaken, this, [this] { commands_.OnSourceTaken(); });
  connect(single, &SingleFilePage::targetChosen, this,
          [this] { commands_.OnTargetChosen(single_file_page_->SourceIsFile()); });
  connect(single, &SingleFilePage::outputEdited, this, [this] {
    commands_.OnOutputFileEdited(
        CurrentPage(), single_file_page_->SourceIsFile() && single_file_page_->TargetNamed());
    // The written-file notice no longer matches a changed output name, so a notice that starts
    // with it is blanked.
    if (StatusText(StatusPart::kNotice).startsWith(WrittenNotice()))
      status_->Set(StatusPart::kNotice, " ");
  });
  connect(single, &SingleFilePage::webSiteClicked, this, &MainWindow::OpenWebSite);
  const auto not_taken = [this](const QStringList& paths) {
    // Only the refused paths are reported, in a single error dialog.
    ReportNotTaken(SortSources(paths, services_.texts).refused);
  };
  connect(single, &SingleFilePage::sourcesNotTaken, this, not_taken);

  FilesListPage* list = files_list_page_;
  connect(list, &FilesListPage::rowsAdded, this,
          [this] { commands_.OnRowsAdded(files_list_page_->HasRows()); });
  connect(list, &FilesListPage::rowsRemoved, this, [this] { commands_.OnRowsRemoved(); });
  connect(list, &FilesListPage::selectionChanged, this,
          [this](bool any) { commands_.OnListSelectionChanged(CurrentPage(), any); });
  connect(list, &FilesListPage::pressed, this,
          [this](bool on_row) { commands_.OnListPressed(on_row); });
  connect(list, &FilesListPage::statusText, this,
          [this](const QString& text) { status_->Set(StatusPart::kNotice, text); });
  connect(list, &FilesListPage::sourcesNotTaken, this, not_taken);
}

void MainWindow::ApplyTexts(const InterfaceTexts& texts) {
  actions_.ApplyTexts(texts);
  mode_tabs_->setTabText(0, Tr(texts, Text::kSingleFileTab));
  mode_tabs_->setTabText(1, Tr(texts, Text::kFilesListTab));
  mode_tabs_->setTabText(2, Tr(texts, Text::kTextBlockTab));
  mode_tabs_->setTabText(3, Tr(texts, Text::kTableToHtmlTab));
  // Each page is named after its tab for assistive tools, and renamed in each language.
  for (int i = 0; i < mode_tabs_->count(); ++i) {
    auto* area = static_cast<QScrollArea*>(mode_tabs_->widget(i));
    area->widget()->setAccessibleName(mode_tabs_->tabText(i));
  }
  mode_tabs_->setAccessibleName(mode_tabs_->tabText(mode_tabs_->currentIndex()));
  flavour_label_->setText(Tr(texts, Text::kFlavourLabel));
  // A drop-down announces its value unless it has a name of its own; a
  // buddy label does not give it one.
  flavour_combo_->setAccessibleName(QString(flavour_label_->text()).remove('&'));
  status_->ProgressBar()->setAccessibleName(Tr(texts, Text::kStatusProgressName));
  single_file_page_->ApplyTexts(texts);
  files_list_page_->ApplyTexts(texts);
  text_block_page_->ApplyTexts(texts);
  table_page_->ApplyTexts(texts);
  // The list summary is worded in the current language, so it is written again.
  if (CurrentPage() == Page::FilesList)
    status_->Set(StatusPart::kNotice, files_list_page_->Summary());
  // The status parts that hold words of the interface.
  if (IsTextPage(CurrentPage())) {
    RefreshIndicators();
  } else {
    ShowEncoding();
  }
  AssignMnemonics(this);
}

Page MainWindow::CurrentPage() const {
  return static_cast<Page>(mode_tabs_->currentIndex());
}

void MainWindow::SelectPage(Page page) {
  // setCurrentIndex emits no change for the page already shown, so the update is called directly;
  // either way exactly one update runs.
  if (CurrentPage() == page) {
    UpdatePage();
  } else {
    mode_tabs_->setCurrentIndex(static_cast<int>(page));  // the change runs UpdatePage
  }
}

WindowFacts MainWindow::Facts() const {
  WindowFacts facts;
  facts.page = CurrentPage();
  facts.clipboard_has_text = !QGuiApplication::clipboard()->text().isEmpty();
  facts.source_is_file = single_file_page_->SourceIsFile();
  facts.target_named = single_file_page_->TargetNamed();
  facts.output_viewable = single_file_page_->OutputViewable();
  facts.list_has_rows = files_list_page_->HasRows();
  facts.list_has_selection = files_list_page_->HasSelection();
  // ShownPage is null on the file pages, so input_has_text stays false there.
  if (EditorPage* page = editors_->ShownPage()) facts.input_has_text = page->Input()->HasText();
  return facts;
}

void MainWindow::ShowEncoding() {
  // What a file run will name: UTF-8 for HTML5 when no charset is chosen.
  // "none" is the settings file's word for no character set; the user reads
  // it in the interface language.
  const std::string charset = ChosenTargetCharset(settings_);
  // When the chosen charset counts as none, the word for none in the interface language is shown;
  // any other name, such as UTF-8, is shown as it is.
  const QString encoding = IsNoCharset(charset) ? Tr(services_.texts, Text::kNone) : ToQt(charset);
  status_->Set(StatusPart::kEncoding, Tr(services_.texts, Text::kEncodingLabel) + " " + encoding);
}

QString MainWindow::WrittenNotice() const {
  // The outputEdited handler uses this as a prefix test, so a notice is matched whatever text
  // follows it.
  return Tr(services_.texts, Text::kWrittenNotice) + " ";
}

void MainWindow::UpdatePage() {
  const Page page = CurrentPage();
  // The tab widget takes the focus for its tab bar: named, as its tab bar
  // is, after the page it shows.
  mode_tabs_->setAccessibleName(mode_tabs_->tabText(mode_tabs_->currentIndex()));
  // A running job keeps the mode it started with; the runner gives the
  // shown page's mode back when it ends.
  if (!runner_->IsRunning()) run_.ConversionMode = ModeOfPage(page);
  commands_.ShowPage(Facts());

  // The progress bar shows only on Single File; the other pages hide it.
  status_->ProgressBar()->setVisible(page == Page::SingleFile);
  switch (page) {
    case Page::SingleFile:
      for (StatusPart part : {StatusPart::kNotice, StatusPart::kNumLock, StatusPart::kInsertMode}) {
        status_->Set(part, " ");
      }
      ShowEncoding();
      break;
    case Page::FilesList:
      status_->Set(StatusPart::kNotice, files_list_page_->Summary());
      status_->Set(StatusPart::kNumLock, " ");
      status_->Set(StatusPart::kInsertMode, " ");
      ShowEncoding();
      break;
    case Page::TextBlock:
    case Page::Table:
      status_->Set(StatusPart::kNotice, " ");
      status_->Set(StatusPart::kEncoding, " ");
      RefreshIndicators();
      // Entering a text page puts the caret in its input editor.
      editors_->ShownPage()->Input()->setFocus();
      break;
  }
}

void MainWindow::FinishStartup() {
  const Page page = CurrentPage();
  // On the file pages the loop below blanks all three parts and shows the encoding; on the text
  // pages only the notice is blanked.
  if (page != Page::FilesList) status_->Set(StatusPart::kNotice, " ");
  switch (page) {
    case Page::SingleFile:
      single_file_page_->FirstControl()->setFocus();
      break;
    case Page::FilesList:
      files_list_page_->View()->setFocus();
      break;
    case Page::TextBlock:
    case Page::Table:
      editors_->ShownPage()->Input()->setFocus();
      break;
  }
  if (page == Page::SingleFile || page == Page::FilesList) {
    for (StatusPart part : {StatusPart::kNotice, StatusPart::kNumLock, StatusPart::kInsertMode}) {
      status_->Set(part, " ");
    }
    ShowEncoding();
  }
}

QString MainWindow::StatusText(StatusPart part) const {
  return status_->Text(part);
}

void MainWindow::ShowNotice(const QString& text) {
  status_->Set(StatusPart::kNotice, text);
}

bool MainWindow::IsConverting() const {
  return runner_->IsRunning();
}

bool MainWindow::SingleOutputReady() const {
  return single_file_page_->OutputReady();
}

int MainWindow::FlavourIndex() const {
  return flavour_combo_->currentIndex();
}

void MainWindow::SetFlavourIndex(int index) {
  flavour_combo_->setCurrentIndex(index);
}

void MainWindow::TakeOverSingleFile(const QString& path) {
  single_file_page_->TakeOver(path);
}

void MainWindow::AddPathList(const QStringList& paths) {
  files_list_page_->AddPaths(paths);
}

void MainWindow::OnFilesDropped(const QStringList& paths) {
  const Page page = CurrentPage();
  // Drops are ignored on the text pages; the refused paths are reported before the kept ones are
  // used.
  if (IsTextPage(page)) return;
  const SortedSources sorted = SortSources(paths, services_.texts);
  if (!sorted.refused.isEmpty()) ReportNotTaken(sorted.refused);
  const QStringList& kept = sorted.taken;
  if (kept.isEmpty()) return;
  if (page == Page::SingleFile) {
    // Single File takes only the first kept path and only while it has no source; dropping three
    // files on an empty page takes the first, and the other two are not taken.
    if (!single_file_page_->HasSource()) single_file_page_->TakeOver(kept.front());
    return;
  }
  files_list_page_->AddPaths(kept);
  status_->Set(StatusPart::kNotice, files_list_page_->Summary());
}

void MainWindow::ReportNotTaken(const QStringList& refused) {
  services_.dialogs.ShowError(this, windowTitle(), NotTakenMessage(refused, services_.texts));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted; non-local URLs are dropped later in dropEvent.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Paths are converted to the platform's separators before they reach the pages.
    if (url.isLocalFile()) paths.append(QDir::toNativeSeparators(url.toLocalFile()));
  }
  event->acceptProposedAction();
  OnFilesDropped(paths);
}

void MainWindow::ShowTip(const QString& text, bool enabled) {
  single_file_page_->ShowTip(text, enabled);
  // enabled also switches Show Next Tip, so the command works only while tips are on.
  commands_.OnTipsAvailable(enabled);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mode_tabs_->tabBar() && event->type() == QEvent::MouseButtonRelease) {
    // Let the tab bar switch pages first, then restore the editor focus.
    QMetaObject::invokeMethod(
        editors_, [this] { editors_->RestoreTextBlockFocus(); }, Qt::QueuedConnection);
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // While a run is going, the close is refused and recorded in close_pending_, and the run is
  // asked to stop.
  if (runner_->IsRunning()) {
    // Stop the run first; the window closes as soon as it has returned, so
    // nothing it still uses goes away under it.
    runner_->Stop(false);
    close_pending_ = true;
    event->ignore();
    return;
  }
  // closed_ ensures closing is emitted once, even when the window gets more than one close event.
  if (!closed_) {
    closed_ = true;
    emit closing();
  }
  event->accept();
}

}  // namespace vellicor

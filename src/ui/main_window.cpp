/*
 * Builds the main window's commands and widgets. Actions are made first, then the menus and
 * toolbars that reuse them, then the four pages in ModeTabs and the status bar, then the signal
 * connections and the start states. Every page's convert button mirrors the one start_conversion_
 * action, so enabling that action enables all four. The constructor's order matters: the menu,
 * toolbar and page builders read the action pointers, and the connections and start indexes use
 * the page widgets. Keyboard setup, interface texts and the editor font come last, once every
 * widget exists.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/files_list_view.h"
#include "ui/icons.h"
#include "ui/link_label.h"
#include "ui/product_addresses.h"
#include "ui/text_editor.h"

namespace vellicor {
namespace {

// Labels show file names, paths, tips and translations as they are, never
// as markup.
QLabel* NewLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A page's own button for Start Conversion: it shows the command's caption
// and tooltip and is enabled with it.
QToolButton* NewConvertButton(QAction* start, QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  // setDefaultAction makes the button take the action's text, icon, tooltip and enabled state and
  // trigger it when clicked.
  button->setDefaultAction(start);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // TabFocus means a mouse click does not move the focus onto the button; only tabbing does.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

QComboBox* NewCombo(QWidget* parent, const char* name, int items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  // Empty entries are added so the indexes exist before any caption is written into them; with 0
  // the caller adds its own items.
  for (int i = 0; i < items; ++i) combo->addItem(QString());
  // The box grows to fit its longest item.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

}  // namespace

MainWindow::MainWindow(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services), settings_(services.settings), run_(services.run) {
  setObjectName("MainWindow");
  setWindowTitle("Vellicor");
  setWindowIcon(ProgramIcon());
  // Lets dragEnterEvent and dropEvent receive files dropped on the window.
  setAcceptDrops(true);

  // Actions come first because the menus, toolbars and page convert buttons take these pointers.
  CreateActions();
  CreateMenus();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 2, 4, 2);
  auto* top_bar = new QWidget(central);
  // The toolbars sit in a plain widget above the tabs, not in QMainWindow's toolbar areas.
  CreateToolbars(top_bar);
  layout->addWidget(top_bar);

  mode_tabs_ = new QTabWidget(central);
  mode_tabs_->setObjectName("ModeTabs");
  // The tab order equals the Page values 0 to 3. The captions stay empty until
  // ApplyInterfaceTexts.
  mode_tabs_->addTab(CreateSingleFilePage(), QString());
  mode_tabs_->addTab(CreateFilesListPage(), QString());
  mode_tabs_->addTab(CreateTextBlockPage(), QString());
  mode_tabs_->addTab(CreateTablePage(), QString());
  // The tab bar's events also pass through this window's eventFilter.
  mode_tabs_->tabBar()->installEventFilter(this);
  layout->addWidget(mode_tabs_, 1);
  setCentralWidget(central);
  CreateStatusBar();

  clipboard_notice_timer_ = new QTimer(this);
  clipboard_notice_timer_->setObjectName("ClipboardNoticeTimer");
  // A single-shot 400 ms wait: each start() restarts it, so a burst of starts yields one
  // OnClipboardNotice.
  clipboard_notice_timer_->setInterval(400);
  clipboard_notice_timer_->setSingleShot(true);
  connect(clipboard_notice_timer_, &QTimer::timeout, this, &MainWindow::OnClipboardNotice);

  // The new index is dropped; UpdatePage reads the current page itself.
  connect(mode_tabs_, &QTabWidget::currentChanged, this, [this] { UpdatePage(); });
  // These connections come before the start states below, so only a start index that differs from
  // the current one runs a handler. After addItems the current index is already 0, so
  // setCurrentIndex(0) emits nothing.
  connect(flavour_combo_, &QComboBox::currentIndexChanged, this, &MainWindow::OnFlavourChanged);
  connect(transform_to_combo_, &QComboBox::currentIndexChanged, this,
          &MainWindow::OnTransformToChanged);

  // The start states of the page controls; they are never stored.
  autodetect_combo_->setCurrentIndex(1);
  transform_to_combo_->setCurrentIndex(0);
  flavour_combo_->setCurrentIndex(0);
  visible_border_check_->setChecked(true);
  separator_combo_->setCurrentIndex(0);
  word_wrap_->setChecked(true);
  // A space goes into each of the five parts made by CreateStatusBar.
  for (int part = 0; part < 5; ++part) SetStatus(part, " ");

  // Run after all pages exist, since it works on their controls.
  SetUpKeyboard();
  ApplyInterfaceTexts();
  ApplyEditorFont();
  resize(900, 640);
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::NewAction(const char* name, const char* icon, const QKeySequence& key,
                               void (MainWindow::*handler)()) {
  auto* action = new QAction(this);
  action->setObjectName(name);
  // A null icon name leaves the action without an icon.
  if (icon != nullptr) action->setIcon(ToolbarIcon(icon));
  // An empty sequence binds no key, which the edit commands and Stop rely on.
  if (!key.isEmpty()) action->setShortcut(key);
  connect(action, &QAction::triggered, this, handler);
  // Adding the action to the window keeps its shortcut live while the window is active.
  addAction(action);
  return action;
}

void MainWindow::CreateActions() {
  open_file_ =
      NewAction("OpenFileAction", nullptr, QKeySequence("Ctrl+O"), &MainWindow::ChooseInputFile);
  save_file_as_ =
      NewAction("SaveFileAsAction", nullptr, QKeySequence("Ctrl+S"), &MainWindow::ChooseOutputFile);
  add_files_ =
      NewAction("AddFilesAction", "add-files", QKeySequence("Ctrl+I"), &MainWindow::AddFiles);
  add_folder_ =
      NewAction("AddFolderAction", "add-folder", QKeySequence("Ctrl+D"), &MainWindow::AddFolder);
  remove_from_list_ = NewAction("RemoveFromListAction", "remove-from-list",
                                QKeySequence("Ctrl+Del"), &MainWindow::RemoveSelectedFiles);
  options_ = NewAction("OptionsAction", "options", QKeySequence(), &MainWindow::ShowOptions);
  // Two bindings: Ctrl+Return on the main keys and Ctrl+Enter on the keypad.
  options_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  start_conversion_ = NewAction("StartConversionAction", "start", QKeySequence("Ctrl+R"),
                                &MainWindow::StartConversion);
  // Escape stops a run whatever the command's state, so it is bound below
  // on its own rather than to the action.
  stop_conversion_ =
      NewAction("StopConversionAction", "stop", QKeySequence(), &MainWindow::StopConversion);
  view_output_ = NewAction("ViewOutputAction", "view-in-browser", QKeySequence("Ctrl+B"),
                           &MainWindow::ViewOutputFile);
  exit_ = NewAction("ExitAction", nullptr, QKeySequence("Alt+F4"), &MainWindow::RequestClose);
  // Cut, Copy, Paste and Delete show their keys but leave them to the
  // editors, which do the same.
  cut_ = NewAction("CutAction", "cut", QKeySequence(), &MainWindow::CutText);
  copy_ = NewAction("CopyAction", "copy", QKeySequence(), &MainWindow::CopyText);
  paste_ = NewAction("PasteAction", "paste", QKeySequence(), &MainWindow::PasteText);
  delete_ = NewAction("DeleteAction", nullptr, QKeySequence(), &MainWindow::DeleteText);
  select_all_ =
      NewAction("SelectAllAction", nullptr, QKeySequence("Ctrl+A"), &MainWindow::SelectAll);
  word_wrap_ =
      NewAction("WordWrapAction", nullptr, QKeySequence("Ctrl+W"), &MainWindow::ToggleWordWrap);
  // Checkable, so the menu item shows the word-wrap state as a tick.
  word_wrap_->setCheckable(true);
  font_ = NewAction("FontAction", "font", QKeySequence("Ctrl+F"), &MainWindow::ChooseFont);
  help_topics_ =
      NewAction("HelpTopicsAction", nullptr, QKeySequence("F1"), &MainWindow::OpenHelpTopics);
  about_ = NewAction("AboutAction", nullptr, QKeySequence("F2"), &MainWindow::ShowAbout);
  web_site_ = NewAction("WebSiteAction", nullptr, QKeySequence(), &MainWindow::OpenWebSite);
  show_next_tip_ =
      NewAction("ShowNextTipAction", nullptr, QKeySequence("F3"), &MainWindow::ShowNextTip);

  auto* escape = new QAction(this);
  escape->setObjectName("EscapeStopAction");
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  // ApplicationShortcut makes Escape work from any active window of the application, not only this
  // one.
  escape->setShortcutContext(Qt::ApplicationShortcut);
  // Only raises the run's stop flag, whatever stop_conversion_'s enabled state is; the run itself
  // notices the flag.
  connect(escape, &QAction::triggered, this, [this] { run_.StopRequested = true; });
  addAction(escape);
}

void MainWindow::CreateMenus() {
  menuBar()->setObjectName("MainMenu");
  // Menu titles start empty and get their text from the interface texts.
  file_menu_ = menuBar()->addMenu(QString());
  file_menu_->setObjectName("FileMenu");
  file_menu_->addActions({open_file_, save_file_as_});
  file_menu_->addSeparator();
  file_menu_->addActions({add_files_, add_folder_, remove_from_list_});
  file_menu_->addSeparator();
  file_menu_->addAction(options_);
  file_menu_->addSeparator();
  file_menu_->addActions({start_conversion_, stop_conversion_});
  file_menu_->addSeparator();
  file_menu_->addAction(view_output_);
  file_menu_->addSeparator();
  file_menu_->addAction(exit_);

  edit_menu_ = menuBar()->addMenu(QString());
  edit_menu_->setObjectName("EditMenu");
  edit_menu_->addActions({cut_, copy_, paste_, delete_});
  edit_menu_->addSeparator();
  edit_menu_->addAction(select_all_);

  view_menu_ = menuBar()->addMenu(QString());
  view_menu_->setObjectName("ViewMenu");
  view_menu_->addActions({word_wrap_, font_});

  help_menu_ = menuBar()->addMenu(QString());
  help_menu_->setObjectName("HelpMenu");
  help_menu_->addActions({help_topics_, about_});
  help_menu_->addSeparator();
  help_menu_->addAction(web_site_);
  help_menu_->addSeparator();
  help_menu_->addAction(show_next_tip_);

  // The files list's right-click menu, shown by ShowFilesPopupMenu.
  files_popup_menu_ = new QMenu(this);
  files_popup_menu_->setObjectName("FilesPopupMenu");
  popup_open_ = files_popup_menu_->addAction(QString(), this, &MainWindow::OpenListFile);
  popup_open_->setObjectName("PopupOpenAction");
  popup_remove_ = files_popup_menu_->addAction(QString(), this, &MainWindow::RemoveSelectedFiles);
  popup_remove_->setObjectName("PopupRemoveAction");
  // Worked out again before each showing: Open needs exactly one selected row and Remove at least
  // one. With three rows selected, Open is hidden and Remove shown; with none, both are hidden.
  connect(files_popup_menu_, &QMenu::aboutToShow, this, [this] {
    const auto selected = files_list_view_->selectedItems().size();
    popup_open_->setVisible(selected == 1);
    popup_remove_->setVisible(selected >= 1);
  });
}

void MainWindow::CreateToolbars(QWidget* top_bar) {
  // The row layout belongs to top_bar, so the two toolbars and the flavour box line up left and
  // the stretch takes the rest.
  auto* row = new QHBoxLayout(top_bar);
  row->setContentsMargins(0, 0, 0, 0);

  edit_toolbar_ = new QToolBar(top_bar);
  edit_toolbar_->setObjectName("EditToolbar");
  edit_toolbar_->setIconSize(QSize(24, 24));
  edit_toolbar_->addActions({add_files_, add_folder_, remove_from_list_});
  edit_toolbar_->addSeparator();
  edit_toolbar_->addActions({cut_, copy_, paste_});
  edit_toolbar_->addSeparator();
  edit_toolbar_->addAction(font_);
  row->addWidget(edit_toolbar_);

  flavour_combo_ = new QComboBox(top_bar);
  flavour_combo_->setObjectName("FlavourCombo");
  flavour_combo_->addItems({"HTML 4.0", "XHTML 1.0"});
  row->addWidget(flavour_combo_);

  run_toolbar_ = new QToolBar(top_bar);
  run_toolbar_->setObjectName("RunToolbar");
  run_toolbar_->setIconSize(QSize(24, 24));
  // A leading separator sets the run commands apart from the flavour box.
  run_toolbar_->addSeparator();
  run_toolbar_->addActions({start_conversion_, stop_conversion_});
  run_toolbar_->addSeparator();
  run_toolbar_->addAction(view_output_);
  run_toolbar_->addSeparator();
  run_toolbar_->addAction(options_);
  row->addWidget(run_toolbar_);
  row->addStretch(1);
}

QWidget* MainWindow::CreateSingleFilePage() {
  // Made without a parent; addTab reparents the page into ModeTabs.
  auto* page = new QWidget;
  page->setObjectName("SingleFilePage");
  auto* layout = new QVBoxLayout(page);

  auto* files = new QGridLayout;
  input_file_label_ = NewLabel(page, "InputFileLabel");
  input_file_edit_ = new QLineEdit(page);
  input_file_edit_->setObjectName("InputFileEdit");
  // The source path can't be typed; it comes through Browse or other code that sets it.
  input_file_edit_->setReadOnly(true);
  browse_input_button_ = new QPushButton(page);
  browse_input_button_->setObjectName("BrowseInputButton");
  browse_input_button_->setIcon(ToolbarIcon("browse-input"));
  connect(browse_input_button_, &QPushButton::clicked, this, &MainWindow::ChooseInputFile);
  output_file_label_ = NewLabel(page, "OutputFileLabel");
  output_file_edit_ = new QLineEdit(page);
  output_file_edit_->setObjectName("OutputFileEdit");
  // textChanged fires for text set by code as well as for typing.
  connect(output_file_edit_, &QLineEdit::textChanged, this, &MainWindow::OnOutputFileEdited);
  browse_output_button_ = new QPushButton(page);
  browse_output_button_->setObjectName("BrowseOutputButton");
  browse_output_button_->setIcon(ToolbarIcon("browse-output"));
  connect(browse_output_button_, &QPushButton::clicked, this, &MainWindow::ChooseOutputFile);
  // A buddy lets the label's mnemonic move the focus into its edit.
  input_file_label_->setBuddy(input_file_edit_);
  output_file_label_->setBuddy(output_file_edit_);
  files->addWidget(input_file_label_, 0, 0);
  files->addWidget(input_file_edit_, 0, 1);
  files->addWidget(browse_input_button_, 0, 2);
  files->addWidget(output_file_label_, 1, 0);
  files->addWidget(output_file_edit_, 1, 1);
  files->addWidget(browse_output_button_, 1, 2);
  single_file_convert_ = NewConvertButton(start_conversion_, page, "SingleFileConvertButton");
  // Row 2 spans columns 1 and 2 and sits at the right, under the browse buttons.
  files->addWidget(single_file_convert_, 2, 1, 1, 2, Qt::AlignRight);
  files->setColumnStretch(1, 1);
  layout->addLayout(files);

  tip_box_ = new QGroupBox(page);
  tip_box_->setObjectName("TipBox");
  auto* tip_layout = new QHBoxLayout(tip_box_);
  tip_picture_ = NewLabel(tip_box_, "TipPicture");
  // A 48-pixel picture in a 64-pixel-wide label with margin 8 fills it exactly: 48 + 2 × 8 = 64.
  tip_picture_->setPixmap(ToolbarIcon("tip").pixmap(48, 48));
  tip_picture_->setAlignment(Qt::AlignCenter);
  // The Mid background only shows because auto-fill is on.
  tip_picture_->setAutoFillBackground(true);
  tip_picture_->setBackgroundRole(QPalette::Mid);
  tip_picture_->setFixedWidth(64);
  tip_picture_->setMargin(8);
  tip_text_ = NewLabel(tip_box_, "TipText");
  tip_text_->setWordWrap(true);
  tip_text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The tip can be selected and copied with the mouse but not edited.
  tip_text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tip_text_->setCursor(Qt::IBeamCursor);
  tip_text_->setMinimumHeight(96);
  tip_layout->addWidget(tip_picture_);
  tip_layout->addWidget(tip_text_, 1);
  layout->addWidget(tip_box_);
  layout->addStretch(1);

  auto* link_row = new QHBoxLayout;
  web_site_prompt_ = NewLabel(page, "WebSitePrompt");
  // The link shows the address itself as its text.
  web_site_link_ = new LinkLabel(kWebSiteAddress, page);
  web_site_link_->setObjectName("WebSiteLink");
  connect(web_site_link_, &LinkLabel::clicked, this, &MainWindow::OpenWebSite);
  link_row->addStretch(1);
  link_row->addWidget(web_site_prompt_);
  link_row->addSpacing(5);
  link_row->addWidget(web_site_link_);
  link_row->addStretch(1);
  layout->addLayout(link_row);
  return page;
}

QWidget* MainWindow::CreateFilesListPage() {
  auto* page = new QWidget;
  page->setObjectName("FilesListPage");
  auto* layout = new QVBoxLayout(page);
  auto* list = new FilesListView(page);
  list->SetPlaceholderText("Add files with Ctrl+I, a folder with Ctrl+D, or drop them here");
  files_list_view_ = list;
  files_list_view_->setObjectName("FilesListView");
  // Four columns, in the order of kListNameColumn through kListTypeColumn.
  files_list_view_->setColumnCount(4);
  files_list_view_->setRootIsDecorated(false);
  files_list_view_->setUniformRowHeights(true);
  files_list_view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Right clicks emit customContextMenuRequested instead of showing a default menu.
  files_list_view_->setContextMenuPolicy(Qt::CustomContextMenu);
  files_list_view_->setColumnWidth(0, 160);
  files_list_view_->setColumnWidth(1, 400);
  files_list_view_->setColumnWidth(2, 80);
  // The size column's header is right-aligned, like its numbers.
  files_list_view_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  // Mouse events arrive at the viewport, not the view, so the filter goes there.
  files_list_view_->viewport()->installEventFilter(this);
  connect(files_list_view_, &QTreeWidget::customContextMenuRequested, this,
          &MainWindow::ShowFilesPopupMenu);
  connect(files_list_view_, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Only on the Files List page and while idle; at other times a selection change leaves
    // remove_from_list_ as it is.
    if (CurrentPage() == Page::FilesList && !converting_) {
      remove_from_list_->setEnabled(!files_list_view_->selectedItems().isEmpty());
    }
  });
  layout->addWidget(files_list_view_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  files_list_convert_ = NewConvertButton(start_conversion_, page, "FilesListConvertButton");
  buttons->addWidget(files_list_convert_);
  layout->addLayout(buttons);
  return page;
}

QWidget* MainWindow::CreateTextBlockPage() {
  auto* page = new QWidget;
  page->setObjectName("TextBlockPage");
  auto* layout = new QVBoxLayout(page);

  auto* choices = new QHBoxLayout;
  autodetect_label_ = NewLabel(page, "AutodetectLabel");
  // Both text-block selectors get four empty entries for translated captions.
  autodetect_combo_ = NewCombo(page, "AutodetectCombo", 4);
  autodetect_label_->setBuddy(autodetect_combo_);
  transform_to_label_ = NewLabel(page, "TransformToLabel");
  transform_to_combo_ = NewCombo(page, "TransformToCombo", 4);
  transform_to_label_->setBuddy(transform_to_combo_);
  choices->addWidget(autodetect_label_);
  choices->addWidget(autodetect_combo_);
  choices->addSpacing(16);
  choices->addWidget(transform_to_label_);
  choices->addWidget(transform_to_combo_);
  choices->addStretch(1);
  text_block_convert_ = NewConvertButton(start_conversion_, page, "TextBlockConvertButton");
  choices->addWidget(text_block_convert_);
  layout->addLayout(choices);

  text_block_input_label_ = NewLabel(page, "TextBlockInputLabel");
  text_block_input_editor_ = new TextEditor(page);
  text_block_input_editor_->setObjectName("TextBlockInputEditor");
  text_block_output_label_ = NewLabel(page, "TextBlockOutputLabel");
  text_block_output_editor_ = new TextEditor(page);
  text_block_output_editor_->setObjectName("TextBlockOutputEditor");
  text_block_input_label_->setBuddy(text_block_input_editor_);
  text_block_output_label_->setBuddy(text_block_output_editor_);
  layout->addWidget(text_block_input_label_);
  layout->addWidget(text_block_input_editor_, 1);
  layout->addWidget(text_block_output_label_);
  layout->addWidget(text_block_output_editor_, 1);
  // The input editor gets a placeholder and is flagged as input; the output editor is not.
  ConnectEditor(text_block_input_editor_, true);
  ConnectEditor(text_block_output_editor_, false);
  return page;
}

QWidget* MainWindow::CreateTablePage() {
  auto* page = new QWidget;
  page->setObjectName("TablePage");
  auto* layout = new QVBoxLayout(page);

  auto* choices = new QHBoxLayout;
  visible_border_check_ = new QCheckBox(page);
  visible_border_check_->setObjectName("VisibleBorderCheck");
  separator_label_ = NewLabel(page, "SeparatorLabel");
  // Created empty and filled with fixed texts: index 0 tab, 1 semicolon, 2 pipe.
  separator_combo_ = NewCombo(page, "SeparatorCombo", 0);
  separator_combo_->addItems({"TAB character (chr#9)", "Semicolon (;)", "Pipe (|)"});
  separator_label_->setBuddy(separator_combo_);
  choices->addWidget(visible_border_check_);
  choices->addSpacing(16);
  choices->addWidget(separator_label_);
  choices->addWidget(separator_combo_);
  choices->addStretch(1);
  table_convert_ = NewConvertButton(start_conversion_, page, "TableConvertButton");
  choices->addWidget(table_convert_);
  layout->addLayout(choices);

  table_input_label_ = NewLabel(page, "TableInputLabel");
  table_input_editor_ = new TextEditor(page);
  table_input_editor_->setObjectName("TableInputEditor");
  table_output_label_ = NewLabel(page, "TableOutputLabel");
  table_output_editor_ = new TextEditor(page);
  table_output_editor_->setObjectName("TableOutputEditor");
  table_input_label_->setBuddy(table_input_editor_);
  table_output_label_->setBuddy(table_output_editor_);
  layout->addWidget(table_input_label_);
  layout->addWidget(table_input_editor_, 1);
  layout->addWidget(table_output_label_);
  layout->addWidget(table_output_editor_, 1);
  ConnectEditor(table_input_editor_, true);
  ConnectEditor(table_output_editor_, false);
  return page;
}

void MainWindow::ConnectEditor(TextEditor* editor, bool is_input) {
  if (is_input) editor->setPlaceholderText("Type or paste text here");
  // The captured editor and flag let one handler serve all four editors.
  connect(editor, &TextEditor::textChanged, this,
          [this, editor, is_input] { OnEditorTextChanged(editor, is_input); });
  connect(editor, &TextEditor::mouseReleased, this,
          [this, editor] { OnEditorMouseReleased(editor); });
  // Reached by keyboard, an editor counts as clicked into, so the edit
  // commands and their keys (Ctrl+A) follow it as they follow the mouse.
  connect(editor, &TextEditor::focusedByKeyboard, this, [this, editor] {
    last_editor_ = editor;
    RefreshEditCommands();
  });

}

void MainWindow::CreateStatusBar() {
  statusBar()->setObjectName("StatusBar");
  statusBar()->setSizeGripEnabled(false);
  // Parts 0, 1 and 4 share spare width 6:3:3; parts 2 and 3 have stretch 0 and keep their minimum
  // width.
  const int stretches[5] = {6, 3, 0, 0, 3};
  for (int part = 0; part < 5; ++part) {
    // Object names run StatusPart0 to StatusPart4.
    auto* label = NewLabel(this, qPrintable(QString("StatusPart%1").arg(part)));
    label->setText(" ");
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Parts 2 and 3 get the same width: the advance of "  OVR" plus 8 pixels.
    if (part == 2 || part == 3)
      label->setMinimumWidth(fontMetrics().horizontalAdvance("  OVR") + 8);
    status_parts_.push_back(label);
    if (part == 1) {
      // The progress bar lies over part 1 and is as wide as it.
      auto* over = new QHBoxLayout(label);
      // A 1-pixel margin keeps the label's sunken frame visible around the bar.
      over->setContentsMargins(1, 1, 1, 1);
      status_progress_bar_ = new QProgressBar(label);
      status_progress_bar_->setObjectName("StatusProgressBar");
      status_progress_bar_->setRange(0, 100);
      status_progress_bar_->setValue(0);
      // No percentage text, only the filled bar.
      status_progress_bar_->setTextVisible(false);
      // Capped at one text line's height so the bar does not make the status bar taller.
      status_progress_bar_->setMaximumHeight(fontMetrics().height());
      over->addWidget(status_progress_bar_);
    }
    // Parts are added in order 0 to 4, matching the index that SetStatus uses.
    statusBar()->addWidget(label, stretches[part]);
  }
}

}  // namespace vellicor

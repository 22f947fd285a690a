/*
 * Creates the main window's shared actions, places them in a menu bar and writes their texts in
 * the current interface language. The constructor gives each action its object name, icon and key
 * but no text. AddMenus builds the four menus with empty titles. ApplyTexts then fills in the menu
 * titles and, for each action in its table, the menu text, tooltip and button caption. ApplyTexts
 * dereferences the four menu pointers, so it must run after AddMenus, and it can run again
 * whenever the language changes.
 */
#include "ui/window/window_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "ui/common/icons.h"
#include "ui/common/qt_texts.h"

namespace vellicor {
namespace {

// The action is parented to and added to `window`, so it belongs to the window and its shortcut
// works wherever focus is inside it. A null `icon` leaves the action without an icon, and an empty
// `key` sets no shortcut.
QAction* NewAction(QWidget* window, const char* name, const char* icon,
                   const QKeySequence& key = {}) {
  auto* action = new QAction(window);
  action->setObjectName(name);
  if (icon != nullptr) action->setIcon(ToolbarIcon(icon));
  if (!key.isEmpty()) action->setShortcut(key);
  window->addAction(action);
  return action;
}

// A menu title of at most four characters gets a blank on each side, so a
// short translation still makes a comfortable target.
QString MenuTitle(const QString& text) {
  // QString::size counts UTF-16 units. A four-unit title such as "Edit" becomes " Edit ", while
  // "Options" (seven) is left as it is.
  return text.size() <= 4 ? " " + text + " " : text;
}

}  // namespace

WindowActions::WindowActions(QWidget* window) {
  open_file = NewAction(window, "OpenFileAction", nullptr, QKeySequence("Ctrl+O"));
  save_file_as = NewAction(window, "SaveFileAsAction", nullptr, QKeySequence("Ctrl+S"));
  add_files = NewAction(window, "AddFilesAction", "add-files", QKeySequence("Ctrl+I"));
  add_folder = NewAction(window, "AddFolderAction", "add-folder", QKeySequence("Ctrl+D"));
  remove_from_list =
      NewAction(window, "RemoveFromListAction", "remove-from-list", QKeySequence("Ctrl+Del"));
  options = NewAction(window, "OptionsAction", "options");
  // Return and the keypad's Enter are different keys, so Options gets both. This replaces the
  // empty shortcut NewAction left. The menu shows only "Ctrl+Enter", taken from ApplyTexts' table.
  options->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  start_conversion = NewAction(window, "StartConversionAction", "start", QKeySequence("Ctrl+R"));
  // No key here. ApplyTexts shows "Esc" beside Stop Conversion, but the key belongs to escape_stop
  // below.
  stop_conversion = NewAction(window, "StopConversionAction", "stop");
  view_output = NewAction(window, "ViewOutputAction", "view-in-browser", QKeySequence("Ctrl+B"));
  exit = NewAction(window, "ExitAction", nullptr, QKeySequence("Alt+F4"));
  // Cut, Copy, Paste and Delete show their keys but leave them to the
  // editors, which do the same.
  cut = NewAction(window, "CutAction", "cut");
  copy = NewAction(window, "CopyAction", "copy");
  paste = NewAction(window, "PasteAction", "paste");
  delete_text = NewAction(window, "DeleteAction", nullptr);
  select_all = NewAction(window, "SelectAllAction", nullptr, QKeySequence("Ctrl+A"));
  word_wrap = NewAction(window, "WordWrapAction", nullptr, QKeySequence("Ctrl+W"));
  // Checkable, so its checked state persists and can be read back. Preview below is made checkable
  // the same way.
  word_wrap->setCheckable(true);
  font = NewAction(window, "FontAction", "font", QKeySequence("Ctrl+F"));
  preview = NewAction(window, "PreviewAction", nullptr, QKeySequence("Ctrl+Shift+P"));
  preview->setCheckable(true);
  help_topics = NewAction(window, "HelpTopicsAction", nullptr, QKeySequence("F1"));
  about = NewAction(window, "AboutAction", nullptr, QKeySequence("F2"));
  web_site = NewAction(window, "WebSiteAction", nullptr);
  show_next_tip = NewAction(window, "ShowNextTipAction", nullptr, QKeySequence("F3"));

  escape_stop = NewAction(window, "EscapeStopAction", nullptr, QKeySequence(Qt::Key_Escape));
  // With an application-wide context, Escape fires while any of the application's windows is
  // active, not only the main window. The action is in no menu and ApplyTexts gives it no text.
  escape_stop->setShortcutContext(Qt::ApplicationShortcut);
}

void WindowActions::AddMenus(QMenuBar* bar) {
  bar->setObjectName("MainMenu");
  // Every menu starts with an empty title; ApplyTexts sets it.
  file_menu = bar->addMenu(QString());
  file_menu->setObjectName("FileMenu");
  file_menu->addActions({open_file, save_file_as});
  file_menu->addSeparator();
  file_menu->addActions({add_files, add_folder, remove_from_list});
  file_menu->addSeparator();
  file_menu->addAction(options);
  file_menu->addSeparator();
  file_menu->addActions({start_conversion, stop_conversion});
  file_menu->addSeparator();
  file_menu->addAction(view_output);
  file_menu->addSeparator();
  file_menu->addAction(exit);

  edit_menu = bar->addMenu(QString());
  edit_menu->setObjectName("EditMenu");
  edit_menu->addActions({cut, copy, paste, delete_text});
  edit_menu->addSeparator();
  edit_menu->addAction(select_all);

  view_menu = bar->addMenu(QString());
  view_menu->setObjectName("ViewMenu");
  view_menu->addActions({word_wrap, font, preview});

  help_menu = bar->addMenu(QString());
  help_menu->setObjectName("HelpMenu");
  help_menu->addActions({help_topics, about});
  help_menu->addSeparator();
  help_menu->addAction(web_site);
  help_menu->addSeparator();
  help_menu->addAction(show_next_tip);
}

void WindowActions::ApplyTexts(const InterfaceTexts& texts) {
  // Shorthand for a translated text. Each call returns a fresh QString, so editing one copy leaves
  // later calls unaffected.
  auto text = [&](Text number) { return Tr(texts, number); };
  file_menu->setTitle(MenuTitle(text(Text::kFileMenu)));
  edit_menu->setTitle(MenuTitle(text(Text::kEditMenu)));
  view_menu->setTitle(MenuTitle(text(Text::kViewMenu)));
  help_menu->setTitle(MenuTitle(text(Text::kHelpMenu)));

  // Menu items: the text, a TAB and the fixed shortcut text, which the menu
  // shows in its shortcut column.
  const struct {
    QAction* action;
    Text number;
    const char* keys;
  } items[] = {
      {open_file, Text::kOpenFile, "Ctrl+O"},
      {save_file_as, Text::kSaveFileAs, "Ctrl+S"},
      {add_files, Text::kAddFiles, "Ctrl+I"},
      {add_folder, Text::kAddFolder, "Ctrl+D"},
      {remove_from_list, Text::kRemoveFromList, "Ctrl+Del"},
      {options, Text::kOptions, "Ctrl+Enter"},
      {start_conversion, Text::kStartConversion, "Ctrl+R"},
      {stop_conversion, Text::kStopConversion, "Esc"},
      {view_output, Text::kViewOutputInBrowser, "Ctrl+B"},
      {exit, Text::kExit, "Alt+F4"},
      {select_all, Text::kSelectAll, "Ctrl+A"},
      {cut, Text::kCut, "Ctrl+X"},
      {copy, Text::kCopy, "Ctrl+C"},
      {paste, Text::kPaste, "Ctrl+V"},
      {delete_text, Text::kDelete, "Del"},
      {word_wrap, Text::kWordWrap, "Ctrl+W"},
      {font, Text::kFont, "Ctrl+F"},
      {help_topics, Text::kHelpTopics, "F1"},
      {about, Text::kAboutProgram, "F2"},
      {show_next_tip, Text::kShowNextTip, "F3"},
  };
  for (const auto& item : items) {
    // Buttons show the caption without its accelerator; their tooltip adds
    // the key, so the key is found from the button too.
    const QString caption = text(item.number).remove('&');
    item.action->setText(text(item.number) + '\t' + item.keys);
    // For example "Open File (Ctrl+O)".
    item.action->setToolTip(QString("%1 (%2)").arg(caption, item.keys));
    item.action->setIconText(caption);
  }
  // Web Site and Preview get fixed English texts in every language. They are outside the table, so
  // they get no tooltip or icon text here. Preview's key text is written by hand.
  web_site->setText("Dunmarsh on the Web");
  preview->setText("Preview\tCtrl+Shift+P");
}

}  // namespace vellicor

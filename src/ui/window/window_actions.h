#pragma once

#include "i18n/interface_texts.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vellicor {

// Every command of the main window, as the actions its menus, toolbars and
// page buttons share, and its menus. The window connects the actions to what
// they do; their enabled state is kept by CommandState.
struct WindowActions {
  // The File menu.
  QMenu* file_menu = nullptr;
  QAction* open_file = nullptr;
  QAction* save_file_as = nullptr;
  QAction* add_files = nullptr;
  QAction* add_folder = nullptr;
  QAction* remove_from_list = nullptr;
  QAction* options = nullptr;
  // File menu, the run.
  QAction* start_conversion = nullptr;
  QAction* stop_conversion = nullptr;
  QAction* view_output = nullptr;
  QAction* exit = nullptr;
  // The Edit menu.
  QMenu* edit_menu = nullptr;
  QAction* cut = nullptr;
  QAction* copy = nullptr;
  QAction* paste = nullptr;
  QAction* delete_text = nullptr;
  QAction* select_all = nullptr;
  // The View menu.
  QMenu* view_menu = nullptr;
  QAction* word_wrap = nullptr;
  QAction* font = nullptr;
  QAction* preview = nullptr;
  // The Help menu.
  QMenu* help_menu = nullptr;
  QAction* help_topics = nullptr;
  QAction* about = nullptr;
  QAction* web_site = nullptr;
  QAction* show_next_tip = nullptr;
  // Escape stops a run whatever Stop Conversion's state, so it is an action
  // of its own rather than the command's key.
  QAction* escape_stop = nullptr;

  // Creates the actions as actions of `window`, so their keys work anywhere
  // in it: object names, icons and keys; the texts come with ApplyTexts.
  explicit WindowActions(QWidget* window);

  // Fills the menu bar: File, Edit, View and Help.
  void AddMenus(QMenuBar* bar);

  // Writes the interface texts into the menu titles and every action: menu
  // text with its key, button caption and tooltip.
  void ApplyTexts(const InterfaceTexts& texts);
};

}  // namespace vellicor

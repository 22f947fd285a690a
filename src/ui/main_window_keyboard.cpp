// The main window's keyboard: the focus cycle and the keys that walk it, the
// page keys, the insert toggle of the editors and the status indicators.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <initializer_list>

#include "platform/keyboard_toggles.h"
#include "ui/files_list_view.h"
#include "ui/key_navigation.h"
#include "ui/link_label.h"
#include "ui/main_window.h"
#include "ui/text_editor.h"

namespace vellicor {

void MainWindow::SetUpKeyboard() {
  keyboard_ = new KeyboardToggles(services_.num_lock_on, this);
  keyboard_->WatchApplicationKeys();
  connect(keyboard_, &KeyboardToggles::changed, this, [this] {
    ApplyInsertMode();
    RefreshIndicators();
  });

  // The order Tab walks. Past the top bar's flavour list, each control
  // counts only while its page is shown (and, like every position, while it
  // is enabled).
  auto shown = [this](Page page) { return [this, page] { return CurrentPage() == page; }; };
  focus_cycle_.Append(flavour_combo_);
  using Controls = std::initializer_list<QWidget*>;
  for (QWidget* control : Controls{input_file_edit_, browse_input_button_, output_file_edit_,
                                   browse_output_button_, single_file_convert_, web_site_link_}) {
    focus_cycle_.Append(control, shown(Page::SingleFile));
  }
  focus_cycle_.Append(files_list_view_, [this] {
    return CurrentPage() == Page::FilesList && files_list_view_->topLevelItemCount() > 0;
  });
  focus_cycle_.Append(files_list_convert_, shown(Page::FilesList));
  for (QWidget* control : Controls{autodetect_combo_, transform_to_combo_, text_block_convert_,
                                   text_block_input_editor_, text_block_output_editor_}) {
    focus_cycle_.Append(control, shown(Page::TextBlock));
  }
  for (QWidget* control : Controls{visible_border_check_, separator_combo_, table_convert_,
                                   table_input_editor_, table_output_editor_}) {
    focus_cycle_.Append(control, shown(Page::Table));
  }

  key_navigation_ =
      new KeyNavigation(focus_cycle_, [this](bool backwards) { SwitchPage(backwards); }, this);
  // Every control of the window that can hold the focus, the tab strip
  // included; pop-up lists are windows of their own and keep their keys.
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->focusPolicy() != Qt::NoFocus && control->window() == this) {
      key_navigation_->Watch(control);
    }
  }
  key_navigation_->Watch(tip_text_);
  key_navigation_->Watch(tip_picture_);
  for (TextEditor* editor : {text_block_input_editor_, text_block_output_editor_,
                             table_input_editor_, table_output_editor_}) {
    key_navigation_->WatchEditor(editor);
  }
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           browse_input_button_, browse_output_button_, visible_border_check_,
           single_file_convert_, files_list_convert_, text_block_convert_, table_convert_}) {
    key_navigation_->OnEnter(button, [button] { button->click(); });
  }
  // A page's Start button loses the focus while the run disables it, and
  // Qt hands it to the next control (on Single File the web link, where a
  // second Enter would open the browser). On the file pages it comes back
  // when the run ends; the text pages give it to the output editor.
  for (QToolButton* button :
       {single_file_convert_, files_list_convert_, text_block_convert_, table_convert_}) {
    connect(button, &QToolButton::pressed, this, [this, button] { focus_after_run_ = button; });
  }
  connect(start_conversion_, &QAction::enabledChanged, this, [this](bool enabled) {
    if (!enabled || focus_after_run_ == nullptr) return;
    const Page page = CurrentPage();
    if ((page == Page::SingleFile || page == Page::FilesList) && focus_after_run_->isVisible()) {
      focus_after_run_->setFocus(Qt::OtherFocusReason);
    }
    focus_after_run_ = nullptr;
  });
  key_navigation_->SetCommands(actions());
  ApplyInsertMode();
}

void MainWindow::SwitchPage(bool backwards) {
  const int count = mode_tabs_->count();
  SelectPage(static_cast<Page>((mode_tabs_->currentIndex() + (backwards ? count - 1 : 1)) % count));
  if (CurrentPage() != Page::FilesList) return;
  files_list_view_->setFocus(Qt::TabFocusReason);
  if (files_list_view_->topLevelItemCount() > 0) {
    files_list_view_->setCurrentItem(files_list_view_->topLevelItem(0), 0,
                                     QItemSelectionModel::ClearAndSelect |
                                         QItemSelectionModel::Rows);
  }
}

void MainWindow::ApplyInsertMode() {
  for (TextEditor* editor : {text_block_input_editor_, text_block_output_editor_,
                             table_input_editor_, table_output_editor_}) {
    editor->setOverwriteMode(!keyboard_->InsertOn());
  }
}

void MainWindow::RefreshIndicators() {
  const bool text_page = CurrentPage() == Page::TextBlock || CurrentPage() == Page::Table;
  if (text_page) {
    SetStatus(3, keyboard_->InsertOn() ? "  INS" : " OVR");
    SetStatus(2, keyboard_->NumLockOn() ? " NUM" : " ");
  } else {
    SetStatus(2, " ");
    SetStatus(3, " ");
  }
}

}  // namespace vellicor

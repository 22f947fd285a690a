// The main window's keyboard: the focus cycle and the keys that walk it, the
// page keys, the insert toggle of the editors and the status indicators.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/keyboard_toggles.h"
#include "ui/keyboard/key_navigation.h"
#include "ui/pages/editor_page.h"
#include "ui/pages/files_list_page.h"
#include "ui/pages/single_file_page.h"
#include "ui/pages/text_editor.h"
#include "ui/window/editor_commands.h"
#include "ui/window/main_window.h"
#include "ui/window/window_status.h"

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
  for (QWidget* control : single_file_page_->TabOrder()) {
    focus_cycle_.Append(control, shown(Page::SingleFile));
  }
  focus_cycle_.Append(files_list_page_->View(), [this] {
    return CurrentPage() == Page::FilesList && files_list_page_->HasRows();
  });
  focus_cycle_.Append(files_list_page_->ConvertButton(), shown(Page::FilesList));
  for (QWidget* control : text_block_page_->TabOrder()) {
    focus_cycle_.Append(control, shown(Page::TextBlock));
  }
  for (QWidget* control : table_page_->TabOrder()) {
    focus_cycle_.Append(control, shown(Page::Table));
  }

  key_navigation_ = new KeyNavigation(
      focus_cycle_, [this](bool backwards) { SwitchPage(backwards); }, this);
  // Every control of the window that can hold the focus, the tab strip
  // included; pop-up lists are windows of their own and keep their keys.
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->focusPolicy() != Qt::NoFocus && control->window() == this) {
      key_navigation_->Watch(control);
    }
  }
  for (QWidget* label : single_file_page_->TipLabels()) key_navigation_->Watch(label);
  for (TextEditor* editor : editors_->All()) key_navigation_->WatchEditor(editor);
  std::vector<QAbstractButton*> buttons = single_file_page_->Buttons();
  buttons.push_back(files_list_page_->ConvertButton());
  for (const EditorPage* page : {text_block_page_, table_page_}) {
    for (QAbstractButton* button : page->Buttons()) buttons.push_back(button);
  }
  for (QAbstractButton* button : buttons) {
    key_navigation_->OnEnter(button, [button] { button->click(); });
    // A page's Start button loses the focus while the run disables it, and
    // Qt hands it to the next control (on Single File the web link, where a
    // second Enter would open the browser). On the file pages it comes back
    // when the run ends; the text pages give it to the output editor.
    if (auto* start = qobject_cast<QToolButton*>(button)) {
      connect(start, &QToolButton::pressed, this, [this, start] { focus_after_run_ = start; });
    }
  }
  connect(actions_.start_conversion, &QAction::enabledChanged, this, [this](bool enabled) {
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
  files_list_page_->View()->setFocus(Qt::TabFocusReason);
  files_list_page_->SelectFirstRow();
}

void MainWindow::ApplyInsertMode() {
  editors_->SetOverwrite(!keyboard_->InsertOn());
}

void MainWindow::RefreshIndicators() {
  if (IsTextPage(CurrentPage())) {
    status_->Set(StatusPart::kInsertMode, keyboard_->InsertOn() ? "  INS" : " OVR");
    status_->Set(StatusPart::kNumLock, keyboard_->NumLockOn() ? " NUM" : " ");
  } else {
    status_->Set(StatusPart::kNumLock, " ");
    status_->Set(StatusPart::kInsertMode, " ");
  }
}

}  // namespace vellicor

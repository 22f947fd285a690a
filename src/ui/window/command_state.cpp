/*
 * Keeps the window's commands enabled to match the page shown and its state. ShowPage resets the
 * page's commands from a WindowFacts snapshot. FollowLastEditor and the On handlers then change
 * single commands as events come in between page changes. running_ is checked throughout, so
 * during a run no path but OnRunFinished turns Start on, and ShowPage keeps Stop on.
 */
#include "ui/window/command_state.h"

#include <QAction>
#include <initializer_list>

#include "ui/window/window_actions.h"

namespace vellicor {
namespace {

void Enable(std::initializer_list<QAction*> commands, bool on) {
  for (QAction* command : commands) command->setEnabled(on);
}

}  // namespace

void CommandState::ShowPage(const WindowFacts& facts) {
  const WindowActions& a = actions_;
  const bool single = facts.page == Page::SingleFile;
  const bool list = facts.page == Page::FilesList;
  const bool text = IsTextPage(facts.page);

  // The page's commands are first switched off as a group and then turned on per page, so nothing
  // enabled for the previous page stays on.
  Enable({a.open_file, a.save_file_as}, single);
  Enable({a.add_files, a.add_folder, a.select_all}, list);
  Enable({a.word_wrap, a.font}, text);
  Enable({a.remove_from_list, a.start_conversion, a.stop_conversion, a.view_output, a.cut, a.copy,
          a.delete_text},
         false);
  a.paste->setEnabled(text && facts.clipboard_has_text);

  if (single) {
    a.view_output->setEnabled(facts.output_viewable);
    // Single File needs both a source file and a target name, e.g. a source with an empty target
    // field leaves Start off.
    a.start_conversion->setEnabled(facts.source_is_file && facts.target_named);
  } else if (list) {
    a.start_conversion->setEnabled(facts.list_has_rows);
    a.remove_from_list->setEnabled(facts.list_has_rows && facts.list_has_selection);
  } else if (facts.input_has_text) {
    Enable({a.start_conversion, a.cut, a.copy, a.delete_text}, true);
  }

  // A page may be changed while a run goes on: no second run can start and
  // the run can always be stopped.
  if (running_()) {
    a.start_conversion->setEnabled(false);
    a.stop_conversion->setEnabled(true);
  }
}

void CommandState::FollowLastEditor(Page shown, bool clipboard_has_text,
                                    const LastEditorFacts& last) {
  // Pages without editors keep the commands ShowPage gave them.
  if (!IsTextPage(shown)) return;
  const WindowActions& a = actions_;
  Enable({a.cut, a.copy, a.delete_text, a.paste, a.select_all}, false);
  // Paste depends only on the clipboard, not on which editor was last used.
  a.paste->setEnabled(clipboard_has_text);
  if (last.role == LastEditorFacts::Role::None) return;
  if (last.has_selection) Enable({a.cut, a.copy, a.delete_text}, true);
  if (last.has_text) {
    a.select_all->setEnabled(true);
    // Only the page's input editor can turn Start on, not the result editor.
    if (last.role == LastEditorFacts::Role::PageInput && !running_()) {
      a.start_conversion->setEnabled(true);
    }
  }
}

void CommandState::OnOutputFileEdited(Page shown, bool start_ready) {
  // An edited target name makes any earlier output stale, so View Output goes off.
  actions_.view_output->setEnabled(false);
  // Start follows the field: an emptied name has nothing to write to.
  if (shown == Page::SingleFile) AllowStart(start_ready);
}

void CommandState::OnSourceTaken() {
  AllowStart(true);
}

void CommandState::OnTargetChosen(bool source_is_file) {
  // A chosen name completes the page when the source is there already.
  if (source_is_file) AllowStart(true);
}

void CommandState::OnSingleFileRunEnded(bool output_viewable) {
  actions_.view_output->setEnabled(output_viewable);
}

void CommandState::OnRowsAdded(bool list_has_rows) {
  if (list_has_rows) AllowStart(true);
}

void CommandState::OnListSelectionChanged(Page shown, bool list_has_selection) {
  if (shown == Page::FilesList && !running_()) {
    actions_.remove_from_list->setEnabled(list_has_selection);
  }
}

void CommandState::OnListPressed(bool row_under_pointer) {
  // Pressing the list enables Remove only when a row lies under the pointer; during a run the
  // command stays as it is.
  if (!running_()) actions_.remove_from_list->setEnabled(row_under_pointer);
}

void CommandState::OnRowsRemoved() {
  actions_.remove_from_list->setEnabled(false);
}

void CommandState::OnAllRowsSelected() {
  actions_.remove_from_list->setEnabled(true);
}

void CommandState::OnInputTextChanged(bool has_text) {
  AllowStart(has_text);
}

void CommandState::OnResultShown() {
  Enable({actions_.cut, actions_.copy, actions_.delete_text}, true);
}

void CommandState::OnTipsAvailable(bool available) {
  actions_.show_next_tip->setEnabled(available);
}

void CommandState::OnRunStarted() {
  actions_.start_conversion->setEnabled(false);
  actions_.stop_conversion->setEnabled(true);
}

void CommandState::OnRunFinished() {
  actions_.start_conversion->setEnabled(true);
  actions_.stop_conversion->setEnabled(false);
}

// Start changes made outside run events pass through here, so they never turn Start on or off
// while a run goes on.
void CommandState::AllowStart(bool on) {
  if (!running_()) actions_.start_conversion->setEnabled(on);
}

}  // namespace vellicor

#pragma once

#include <functional>

#include "ui/pages/page.h"

namespace vellicor {

struct WindowActions;

// What the page update looks at, read from the window when it runs.
struct WindowFacts {
  Page page = Page::SingleFile;
  bool clipboard_has_text = false;
  // Single File: the input file exists (a file, not a folder), the output
  // name is not empty, and a written output can be shown.
  bool source_is_file = false;
  bool target_named = false;
  bool output_viewable = false;
  // Files List.
  bool list_has_rows = false;
  bool list_has_selection = false;
  // Text pages: the shown page's input editor holds text.
  bool input_has_text = false;
};

// Where the editor the edit commands follow (the last one clicked into,
// typed into or reached by keyboard) stands.
struct LastEditorFacts {
  enum class Role { None, PageInput, PageOutput };
  Role role = Role::None;  // None also for an editor of the other text page
  bool has_selection = false;
  bool has_text = false;
};

// The one place that switches the window's commands on and off: the page
// commands (Open File to Font) and Show Next Tip. The state lives in the actions: a page update
// sets every command from the window's facts, and each event rule then changes only the commands
// that event concerns, until the next page update. While a conversion runs Start is off and Stop
// on, whatever the rules say.
class CommandState {
 public:
  // `running` tells whether a conversion is going on.
  CommandState(const WindowActions& actions, std::function<bool()> running)
      : actions_(actions), running_(std::move(running)) {}

  // The page update: every command from the page's base states, then the
  // conditions of the page.
  void ShowPage(const WindowFacts& facts);

  // Edit-command refresh on a text page: Cut, Copy, Delete, Paste and Select
  // All follow the last editor, which also switches Start on when it is the
  // page's input and holds text.
  void FollowLastEditor(Page shown, bool clipboard_has_text, const LastEditorFacts& last);

  // Single File.
  // `start_ready`: the input file exists and the output field is not empty.
  void OnOutputFileEdited(Page shown, bool start_ready);
  void OnSourceTaken();
  void OnTargetChosen(bool source_is_file);
  void OnSingleFileRunEnded(bool output_viewable);

  // Files List.
  void OnRowsAdded(bool list_has_rows);
  void OnListSelectionChanged(Page shown, bool list_has_selection);
  void OnListPressed(bool row_under_pointer);
  void OnRowsRemoved();
  void OnAllRowsSelected();

  // Text pages.
  void OnInputTextChanged(bool has_text);
  void OnResultShown();

  // Show Next Tip works only while there is a tips file.
  void OnTipsAvailable(bool available);

  // A conversion.
  void OnRunStarted();
  void OnRunFinished();

 private:
  // Start Conversion, unless a run is going on.
  void AllowStart(bool on);

  const WindowActions& actions_;
  std::function<bool()> running_;
};

}  // namespace vellicor
